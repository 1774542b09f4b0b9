// Draggable regions: which presses start a window drag, and the double click
// that toggles maximization.
import assert from 'node:assert/strict'
import { test } from 'node:test'

import { HTMLElement, SVGElement, openPage, rendered } from './page_harness.mjs'

const ATTR = 'data-pellor-drag-region'
const DRAG = 'plugin:window|start_dragging'
const MAXIMIZE = 'plugin:window|internal_toggle_maximize'

const el = (tag, attributes = {}, ...children) => new HTMLElement(tag, attributes, children)
const region = (value, attributes = {}) => ({ [ATTR]: value, ...attributes })

// Sends a mouse event the way the browser would: the composed path runs from
// the target through its ancestors to the document and the window.
function mouse(page, type, target, { button = 0, detail = 1, clientX = 10, clientY = 20 } = {}) {
  const path = []
  for (let node = target; node; node = node.parentNode) path.push(node)
  path.push(page.document, page.window)
  const event = {
    type,
    button,
    detail,
    clientX,
    clientY,
    defaultPrevented: false,
    stoppedImmediately: false,
    composedPath: () => path.slice(),
    preventDefault() {
      this.defaultPrevented = true
    },
    stopImmediatePropagation() {
      this.stoppedImmediately = true
    }
  }
  for (const listener of page.document.listeners[type]) listener.call(page.document, event)
  return event
}

test('which presses start a drag', () => {
  // [description, build() -> target, drags]
  const cases = [
    ['region "" on the target', () => el('DIV', region('')), true],
    ['region "true" on the target', () => el('DIV', region('true')), true],
    ['plain child of a "" region', () => { const t = el('SPAN'); el('DIV', region(''), t); return t }, false],
    ['plain child of a "true" region', () => { const t = el('SPAN'); el('DIV', region('true'), t); return t }, false],
    ['descendant of a "deep" region', () => { const t = el('SPAN'); el('HEADER', region('deep'), el('DIV', {}, t)); return t }, true],
    ['"deep" on the target', () => el('DIV', region('deep')), true],
    ['inside "false" inside "deep"', () => { const t = el('SPAN'); el('DIV', region('deep'), el('DIV', region('false'), t)); return t }, false],
    ['"false" on the target', () => el('DIV', region('false')), false],
    ['BUTTON inside a "deep" region', () => { const t = el('BUTTON'); el('DIV', region('deep'), t); return t }, false],
    ['text inside a BUTTON inside a "deep" region', () => { const t = el('SPAN'); el('DIV', region('deep'), el('BUTTON', {}, t)); return t }, false],
    ['BUTTON carrying the attribute itself', () => el('BUTTON', region('')), true],
    ['A, INPUT, SELECT, TEXTAREA, LABEL, SUMMARY in "deep"', null, false],
    ['role=button in "deep"', () => { const t = el('DIV', { role: 'button' }); el('DIV', region('deep'), t); return t }, false],
    ['role=presentation in "deep"', () => { const t = el('DIV', { role: 'presentation' }); el('DIV', region('deep'), t); return t }, true],
    ['tabindex=0 in "deep"', () => { const t = el('DIV', { tabindex: '0' }); el('DIV', region('deep'), t); return t }, false],
    ['tabindex=-1 in "deep"', () => { const t = el('DIV', { tabindex: '-1' }); el('DIV', region('deep'), t); return t }, true],
    ['contenteditable="" in "deep"', () => { const t = el('DIV', { contenteditable: '' }); el('DIV', region('deep'), t); return t }, false],
    ['contenteditable=true in "deep"', () => { const t = el('DIV', { contenteditable: 'true' }); el('DIV', region('deep'), t); return t }, false],
    ['contenteditable=false in "deep"', () => { const t = el('DIV', { contenteditable: 'false' }); el('DIV', region('deep'), t); return t }, true],
    ['unknown value on the target, no region above', () => el('DIV', region('yes')), false],
    ['unknown value on the target inside "deep"', () => { const t = el('DIV', region('yes')); el('DIV', region('deep'), t); return t }, true],
    ['"" region between target and "deep"', () => { const t = el('SPAN'); el('DIV', region('deep'), el('DIV', region(''), t)); return t }, true],
    ['svg shape inside "deep"', () => { const t = new SVGElement('path'); el('DIV', region('deep'), new SVGElement('svg', [t])); return t }, true],
    ['no attribute anywhere', () => { const t = el('SPAN'); el('BODY', {}, t); return t }, false]
  ]
  for (const [description, build, drags] of cases) {
    const targets = build
      ? [build()]
      : ['A', 'INPUT', 'SELECT', 'TEXTAREA', 'LABEL', 'SUMMARY'].map((tag) => {
          const t = el(tag)
          el('DIV', region('deep'), t)
          return t
        })
    for (const target of targets) {
      const page = openPage()
      const event = mouse(page, 'mousedown', target)
      assert.deepEqual(page.commands(), drags ? [DRAG] : [], description)
      assert.equal(event.defaultPrevented, drags, description)
      assert.equal(event.stoppedImmediately, drags, description)
      mouse(page, 'mouseup', target)
      assert.equal(page.commands().length, drags ? 1 : 0, `${description}: release sends nothing`)
    }
  }
})

test('only a primary single or double press counts', () => {
  const cases = [
    [{ button: 1 }, []],
    [{ button: 2 }, []],
    [{ detail: 0 }, []],
    [{ detail: 3 }, []],
    [{ detail: 1 }, [DRAG]]
  ]
  for (const [init, expected] of cases) {
    const page = openPage()
    mouse(page, 'mousedown', el('DIV', region('')), init)
    assert.deepEqual(page.commands(), expected, JSON.stringify(init))
  }
})

test('macos: a double click toggles maximization on release, if the pointer stayed', () => {
  const scripts = rendered('main', 'main', 'macos')
  const cases = [
    ['still pointer', { clientX: 5, clientY: 6 }, { clientX: 5, clientY: 6, detail: 2 }, [MAXIMIZE]],
    ['moved pointer', { clientX: 5, clientY: 6 }, { clientX: 7, clientY: 6, detail: 2 }, []],
    ['release with click count 1', { clientX: 5, clientY: 6 }, { clientX: 5, clientY: 6, detail: 1 }, []],
    ['release with another button', { clientX: 5, clientY: 6 }, { clientX: 5, clientY: 6, detail: 2, button: 1 }, []]
  ]
  for (const [description, down, up, expected] of cases) {
    const page = openPage({ scripts })
    const target = el('DIV', region(''))
    mouse(page, 'mousedown', target, { detail: 1 })
    mouse(page, 'mouseup', target, { detail: 1 })
    assert.deepEqual(page.commands(), [DRAG], description)

    const press = mouse(page, 'mousedown', target, { ...down, detail: 2 })
    assert.equal(press.defaultPrevented, false, description)
    assert.deepEqual(page.commands(), [DRAG], `${description}: the second press only remembers`)
    mouse(page, 'mouseup', target, up)
    assert.deepEqual(page.commands(), [DRAG, ...expected], description)
  }

  // The release must land on a region too.
  const page = openPage({ scripts })
  const inside = el('DIV', region(''))
  const button = el('BUTTON')
  el('DIV', {}, inside, button)
  mouse(page, 'mousedown', inside, { detail: 2, clientX: 1, clientY: 1 })
  mouse(page, 'mouseup', button, { detail: 2, clientX: 1, clientY: 1 })
  assert.deepEqual(page.commands(), [])
})

test('other systems: the second press of a double click drags again', () => {
  const scripts = rendered('main', 'main', 'linux')
  const page = openPage({ scripts })
  const target = el('DIV', region(''))
  const press = mouse(page, 'mousedown', target, { detail: 2, clientX: 3, clientY: 3 })
  assert.equal(press.defaultPrevented, true)
  mouse(page, 'mouseup', target, { detail: 2, clientX: 3, clientY: 3 })
  assert.deepEqual(page.commands(), [DRAG])
})
