;(function () {
  const osName = __TEMPLATE_os_name__
  const protocolScheme = __TEMPLATE_protocol_scheme__
  const internals = window.__PELLOR_INTERNALS__

  function uid() {
    return window.crypto.getRandomValues(new Uint32Array(1))[0]
  }

  function convertFileSrc(filePath, protocol = 'asset') {
    const path = encodeURIComponent(filePath)
    return osName === 'windows' || osName === 'android'
      ? `${protocolScheme}://${protocol}.localhost/${path}`
      : `${protocol}://localhost/${path}`
  }

  const callbacks = new Map()

  function unregisterCallback(id) {
    callbacks.delete(id)
  }

  function transformCallback(callback, once) {
    const id = uid()
    callbacks.set(id, function (data) {
      if (once) {
        unregisterCallback(id)
      }
      return callback && callback(data)
    })
    return id
  }

  function runCallback(id, data) {
    const callback = callbacks.get(id)
    if (callback) {
      return callback(data)
    }
    console.warn(
      `[Pellor] Couldn't find callback id ${id}. This can happen when the page is reloaded while the shell is still running an asynchronous command.`
    )
  }

  // Requests made before the bridge member `ipc` exists wait here and are sent,
  // in order, as soon as it appears.
  const waiting = []
  let waitTimer = null

  function sendWhenReady(message) {
    if (waitTimer === null && 'ipc' in internals) {
      internals.ipc(message)
      return
    }
    waiting.push(message)
    if (waitTimer === null) {
      waitTimer = setInterval(function () {
        if (!('ipc' in internals)) {
          return
        }
        clearInterval(waitTimer)
        waitTimer = null
        for (const queued of waiting.splice(0)) {
          internals.ipc(queued)
        }
      }, 50)
    }
  }

  function invoke(cmd, payload = {}, options) {
    return new Promise(function (resolve, reject) {
      const callback = transformCallback(function (data) {
        resolve(data)
        unregisterCallback(error)
      }, true)
      const error = transformCallback(function (data) {
        reject(data)
        unregisterCallback(callback)
      }, true)
      sendWhenReady({ cmd, callback, error, payload, options })
    })
  }

  Object.defineProperty(internals, 'convertFileSrc', { value: convertFileSrc })
  Object.defineProperty(internals, 'transformCallback', { value: transformCallback })
  Object.defineProperty(internals, 'unregisterCallback', { value: unregisterCallback })
  Object.defineProperty(internals, 'runCallback', { value: runCallback })
  Object.defineProperty(internals, 'callbacks', { value: callbacks })
  Object.defineProperty(internals, 'invoke', { value: invoke })
})()
