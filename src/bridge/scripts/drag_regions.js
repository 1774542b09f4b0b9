// Elements carrying the attribute move the window when pressed and toggle its
// maximization when double-clicked.
const osName = __TEMPLATE_os_name__
const attribute = 'data-pellor-drag-region'

const clickableTags = new Set([
  'A',
  'BUTTON',
  'INPUT',
  'SELECT',
  'TEXTAREA',
  'LABEL',
  'SUMMARY'
])
const clickableRoles = new Set([
  'button',
  'link',
  'menuitem',
  'tab',
  'checkbox',
  'radio',
  'switch',
  'option'
])

function isClickable(element) {
  if (clickableTags.has(element.tagName)) {
    return true
  }
  const editable = element.getAttribute('contenteditable')
  if (editable !== null && editable !== 'false') {
    return true
  }
  const tabindex = element.getAttribute('tabindex')
  if (tabindex !== null && tabindex !== '-1') {
    return true
  }
  const role = element.getAttribute('role')
  return role !== null && clickableRoles.has(role)
}

// Walks the event's composed path from the target upward.
function isDragRegion(event) {
  const path = event.composedPath()
  for (const node of path) {
    if (!(node instanceof HTMLElement)) {
      continue
    }
    const value = node.getAttribute(attribute)
    if (value === null) {
      if (isClickable(node)) {
        return false
      }
      continue
    }
    if (value === 'false') {
      return false
    }
    if (value === 'deep') {
      return true
    }
    // A plain region covers the element itself, not its descendants.
    if ((value === '' || value === 'true') && node === path[0]) {
      return true
    }
  }
  return false
}

// Where the second press of a double click happened.
let doubleClickX = null
let doubleClickY = null

document.addEventListener('mousedown', function (event) {
  if (
    event.button !== 0 ||
    (event.detail !== 1 && event.detail !== 2) ||
    !isDragRegion(event)
  ) {
    return
  }
  // The maximize toggle waits for the release, so a double click that moves
  // the pointer neither drags nor toggles.
  if (event.detail === 2 && osName === 'macos') {
    doubleClickX = event.clientX
    doubleClickY = event.clientY
    return
  }
  event.preventDefault()
  event.stopImmediatePropagation()
  window.__PELLOR_INTERNALS__.invoke('plugin:window|start_dragging')
})

document.addEventListener('mouseup', function (event) {
  if (
    event.button === 0 &&
    event.detail === 2 &&
    event.clientX === doubleClickX &&
    event.clientY === doubleClickY &&
    isDragRegion(event)
  ) {
    window.__PELLOR_INTERNALS__.invoke('plugin:window|internal_toggle_maximize')
  }
})
