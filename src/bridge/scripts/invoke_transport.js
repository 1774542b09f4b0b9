;(function () {
  // The key lives only in this closure: no page object ever holds it, and the
  // text of postMessage names it without revealing it.
  const __PELLOR_INVOKE_KEY__ = __TEMPLATE_invoke_key__
  const processIpcMessage = __RAW_process_ipc_message_fn__

  // Set once the "ipc" scheme has failed; from then on this page sends every
  // request through the message handler.
  let schemePathFailed = false

  function responseData(response) {
    const contentType = (response.headers.get('content-type') || '').split(',')[0]
    if (contentType === 'application/json') {
      return response.json()
    }
    if (contentType === 'text/plain') {
      return response.text()
    }
    return response.arrayBuffer()
  }

  function sendBySchemePath(message) {
    const { cmd, callback, error, payload, options } = message
    const { contentType, data } = processIpcMessage(payload)
    const headers = new Headers((options && options.headers) || {})
    headers.set('Content-Type', contentType)
    headers.set('Pellor-Callback', String(callback))
    headers.set('Pellor-Error', String(error))
    headers.set('Pellor-Invoke-Key', __PELLOR_INVOKE_KEY__)

    fetch(window.__PELLOR_INTERNALS__.convertFileSrc(cmd, 'ipc'), {
      method: 'POST',
      body: data,
      headers: headers
    })
      .then(function (response) {
        const target =
          response.headers.get('Pellor-Response') === 'ok' ? callback : error
        return responseData(response).then(function (data) {
          return { target: target, data: data }
        })
      })
      // Only a failed request or body falls back; an exception thrown by the
      // page's own callback must not send the command a second time.
      .then(
        function (answer) {
          window.__PELLOR_INTERNALS__.runCallback(answer.target, answer.data)
        },
        function (e) {
          console.warn(
            'IPC custom protocol failed, Pellor will now use the postMessage interface instead',
            e
          )
          schemePathFailed = true
          sendByMessagePath(message)
        }
      )
  }

  function plainHeaders(headers) {
    return headers instanceof Headers ? Object.fromEntries(headers.entries()) : headers
  }

  function sendByMessagePath(message) {
    const { cmd, callback, error, payload, options } = message
    const sentOptions = Object.assign({}, options, {
      customProtocolIpcBlocked: schemePathFailed
    })
    if (sentOptions.headers !== undefined) {
      sentOptions.headers = plainHeaders(sentOptions.headers)
    }
    const { data } = processIpcMessage({
      cmd: cmd,
      callback: callback,
      error: error,
      options: sentOptions,
      payload: payload,
      __PELLOR_INVOKE_KEY__: __PELLOR_INVOKE_KEY__
    })
    window.ipc.postMessage(data)
  }

  Object.defineProperty(window.__PELLOR_INTERNALS__, 'postMessage', {
    value: function (message) {
      if (schemePathFailed) {
        sendByMessagePath(message)
      } else {
        sendBySchemePath(message)
      }
    }
  })
})()
