// Marks the page as hosted by the shell and creates the bridge object that
// every later script adds its members to.
Object.defineProperty(window, 'isPellor', { value: true })
if (!('__PELLOR_INTERNALS__' in window)) {
  Object.defineProperty(window, '__PELLOR_INTERNALS__', {
    value: Object.defineProperty({}, 'plugins', { value: {} })
  })
}
