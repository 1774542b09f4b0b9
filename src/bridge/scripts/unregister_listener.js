function unregisterListener(event, eventId) {
  // Removes the page callback only; the shell forgets its record on unlisten.
  const table = window['__internal_unstable_listeners_object_id__'] || Object.create(null)
  const listeners = table[event]
  const listener = listeners && listeners[eventId]
  if (listener) {
    window.__PELLOR_INTERNALS__.unregisterCallback(listener.handlerId)
  }
}
