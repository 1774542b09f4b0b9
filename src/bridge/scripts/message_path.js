// The page's way of posting a text to the shell's "ipc" message handler.
Object.defineProperty(window, 'ipc', {
  value: Object.freeze({
    postMessage: function (message) {
      window.webkit.messageHandlers.ipc.postMessage(message)
    }
  })
})
