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

  function fallBack(message, e) {
    console.warn(
      'IPC custom protocol failed, Pellor will now use the postMessage interface instead',
      e
    )
    schemePathFailed = true
    sendByMessagePath(message)
  }

  function sendBySchemePath(message) {
    const { cmd, callback, error, payload, options } = message
    const { contentType, data } = processIpcMessage(payload)
    const pageHeaders = options && options.headers
    let headers
    if (pageHeaders) {
      // Header names are case-insensitive: only a Headers value lets ours
      // replace a page header of the same name in any spelling.
      headers = new Headers(pageHeaders)
      headers.set('Content-Type', contentType)
      headers.set('Pellor-Callback', String(callback))
      headers.set('Pellor-Error', String(error))
      headers.set('Pellor-Invoke-Key', __PELLOR_INVOKE_KEY__)
    } else {
      // The common case, on every command: a plain object is cheaper.
      headers = {
        'Content-Type': contentType,
        'Pellor-Callback': String(callback),
        'Pellor-Error': String(error),
        'Pellor-Invoke-Key': __PELLOR_INVOKE_KEY__
      }
    }

    // Only a failed request or body falls back; an exception thrown by the
    // page's own callback must not send the command a second time.
    const onFailure = function (e) {
      fallBack(message, e)
    }
    fetch(window.__PELLOR_INTERNALS__.convertFileSrc(cmd, 'ipc'), {
      method: 'POST',
      body: data,
      headers: headers
    }).then(function (response) {
      const target = response.headers.get('Pellor-Response') === 'ok' ? callback : error
      responseData(response).then(function (data) {
        window.__PELLOR_INTERNALS__.runCallback(target, data)
      }, onFailure)
    }, onFailure)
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
