;(function () {
  // Read once, so a later change of the pattern object cannot reroute requests.
  const pattern = window.__PELLOR_INTERNALS__.__PELLOR_PATTERN__.pattern

  Object.defineProperty(window.__PELLOR_INTERNALS__, 'ipc', {
    value: Object.freeze(function (message) {
      // Brownfield pages talk to the shell directly.
      if (pattern === 'brownfield') {
        window.__PELLOR_INTERNALS__.postMessage(message)
      }
    })
  })
})()
