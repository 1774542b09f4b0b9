// Event dispatch into page listeners, listener removal and the print
// replacement.
import assert from 'node:assert/strict'
import { test } from 'node:test'

import { openPage, plain, requestIds, settle } from './page_harness.mjs'

const DISPATCH = '__internal_unstable_listeners_function_id__'
const TABLE = '__internal_unstable_listeners_object_id__'

// What the shell's listen script does for one listener.
function listen(page, event, eventId, handlerId, target = { kind: 'Any' }) {
  page.run(`(function () {
    if (!window['${TABLE}']) {
      Object.defineProperty(window, '${TABLE}', { value: Object.create(null) })
    }
    if (!window['${TABLE}']['${event}']) {
      Object.defineProperty(window['${TABLE}'], '${event}', { value: Object.create(null) })
    }
    Object.defineProperty(window['${TABLE}']['${event}'], ${eventId}, {
      value: { target: ${JSON.stringify(target)}, handlerId: ${handlerId} },
      configurable: true
    })
  })()`)
}

// What the shell's delivery script does.
function deliver(page, event, payload, ids) {
  page.run(
    `(function () { const fn = window['${DISPATCH}']; fn && fn({event: '${event}', payload: ${JSON.stringify(
      payload
    )}}, ${JSON.stringify(ids)}) })()`
  )
}

function recordingHandler(page, calls, name) {
  return page.internals.transformCallback((data) => calls.push([name, plain(data)]))
}

test('dispatch calls the selected listeners in order with the event id', () => {
  const page = openPage()
  const calls = []
  listen(page, 'pellor://resize', 3, recordingHandler(page, calls, 'a'))
  listen(page, 'pellor://resize', 5, recordingHandler(page, calls, 'b'))
  listen(page, 'other', 4, recordingHandler(page, calls, 'other'))

  deliver(page, 'pellor://resize', { width: 10, height: 20 }, [5, 99, 3])
  assert.deepEqual(calls, [
    ['b', { event: 'pellor://resize', payload: { width: 10, height: 20 }, id: 5 }],
    ['a', { event: 'pellor://resize', payload: { width: 10, height: 20 }, id: 3 }]
  ])
  assert.deepEqual(page.warnings, [], 'unknown ids are skipped silently')

  // Ids the page does not know, or an event with no entry, reach nothing.
  deliver(page, 'pellor://resize', null, [4])
  deliver(page, 'pellor://move', null, [3])
  deliver(page, 'pellor://resize', null, [])
  assert.equal(calls.length, 2)
  assert.deepEqual(page.warnings, [])
})

test('dispatch without a listener table does nothing', () => {
  const page = openPage()
  assert.doesNotThrow(() => deliver(page, 'pellor://focus', null, [0, 1]))
  assert.deepEqual(page.warnings, [])
})

test('unregisterListener removes the page callback only', () => {
  const page = openPage()
  const { unregisterListener } = page.window.__PELLOR_EVENT_PLUGIN_INTERNALS__
  const calls = []
  const keep = recordingHandler(page, calls, 'keep')
  const drop = recordingHandler(page, calls, 'drop')
  listen(page, 'e', 1, keep)
  listen(page, 'e', 2, drop)

  unregisterListener('e', 2)
  assert.equal(page.internals.callbacks.has(drop), false)
  assert.equal(page.internals.callbacks.has(keep), true)
  assert.ok(page.window[TABLE].e[2], 'the table entry stays')

  deliver(page, 'e', 'p', [1])
  assert.deepEqual(calls, [['keep', { event: 'e', payload: 'p', id: 1 }]])
})

test('unregisterListener for unknown events or ids does nothing', () => {
  const fresh = openPage()
  const handler = fresh.internals.transformCallback(() => {})
  const { unregisterListener } = fresh.window.__PELLOR_EVENT_PLUGIN_INTERNALS__
  assert.doesNotThrow(() => unregisterListener('never', 1), 'no table yet')

  listen(fresh, 'e', 1, handler)
  for (const [event, id] of [
    ['never', 1],
    ['e', 2],
    ['constructor', 1],
    ['e', 'toString']
  ]) {
    assert.doesNotThrow(() => unregisterListener(event, id), `${event} ${id}`)
  }
  assert.equal(fresh.internals.callbacks.has(handler), true)
  assert.deepEqual(fresh.warnings, [])
})

test('window.print becomes the print command', async () => {
  const page = openPage()
  const printed = page.window.print()
  assert.deepEqual(page.commands(), ['plugin:webview|print'])

  const [, err] = requestIds(page.requests[0])
  page.internals.runCallback(err, 'Command plugin:webview|print not allowed by ACL')
  await assert.rejects(printed, (e) => e === 'Command plugin:webview|print not allowed by ACL')
  await settle()
})
