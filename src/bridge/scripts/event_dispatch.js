;(function () {
  // Called by the shell's delivery script with the event and the ids of the
  // listeners it selected; ids this page no longer knows are skipped.
  Object.defineProperty(window, '__internal_unstable_listeners_function_id__', {
    value: function (eventData, ids) {
      const table = window['__internal_unstable_listeners_object_id__']
      const listeners = (table && table[eventData.event]) || []
      for (const id of ids) {
        const listener = listeners[id]
        if (listener) {
          eventData.id = id
          window.__PELLOR_INTERNALS__.runCallback(listener.handlerId, eventData)
        }
      }
    }
  })
})()
