window.print = function () {
  return window.__PELLOR_INTERNALS__.invoke('plugin:webview|print')
}
