// The bridge object and window properties the scripts define, the callback
// registry, invoke, convertFileSrc and how values are written into scripts.
import assert from 'node:assert/strict'
import { test } from 'node:test'

import { openPage, parseLiterals, plain, rendered, requestIds, settle } from './page_harness.mjs'

const BRIDGE_MEMBERS = [
  'plugins',
  'postMessage',
  'metadata',
  '__PELLOR_PATTERN__',
  'ipc',
  'convertFileSrc',
  'transformCallback',
  'unregisterCallback',
  'runCallback',
  'callbacks',
  'invoke'
]
const WINDOW_PROPERTIES = [
  'ipc',
  'isPellor',
  '__PELLOR_INTERNALS__',
  '__internal_unstable_listeners_function_id__',
  '__PELLOR_EVENT_PLUGIN_INTERNALS__'
]

function assertReadOnly(object, name, where) {
  const descriptor = Object.getOwnPropertyDescriptor(object, name)
  assert.ok(descriptor, `${where}.${name} is defined`)
  assert.ok('value' in descriptor, `${where}.${name} is a value property`)
  assert.equal(descriptor.writable, false, `${where}.${name} is read-only`)
  assert.equal(descriptor.enumerable, false, `${where}.${name} is not enumerable`)
  assert.equal(descriptor.configurable, false, `${where}.${name} is not configurable`)
}

test('every script is main-frame-only', () => {
  const scripts = rendered()
  assert.equal(scripts.page_scripts.length, 8)
  for (const script of scripts.page_scripts) assert.equal(script.main_frame_only, true)
})

test('bridge members and window properties are read-only values', () => {
  const page = openPage()
  for (const name of BRIDGE_MEMBERS) assertReadOnly(page.internals, name, '__PELLOR_INTERNALS__')
  for (const name of WINDOW_PROPERTIES) assertReadOnly(page.window, name, 'window')
  assertReadOnly(page.internals.plugins, 'path', 'plugins')
  assert.equal(page.window.isPellor, true)
  assert.deepEqual(Object.keys(page.internals.plugins), [])

  // A page script (sloppy mode) cannot replace a member but may add its own.
  const invoke = page.internals.invoke
  page.run('window.__PELLOR_INTERNALS__.invoke = null; window.__PELLOR_INTERNALS__.mine = 42')
  assert.equal(page.internals.invoke, invoke)
  assert.equal(page.internals.mine, 42)
  assert.ok(Object.isExtensible(page.internals))
  // Strict code is told so.
  assert.throws(() => page.run('"use strict"; window.__PELLOR_INTERNALS__.invoke = null'), {
    name: 'TypeError'
  })
})

test('window.ipc posts to the message handler and is frozen', () => {
  const page = openPage()
  page.window.ipc.postMessage('hello')
  assert.deepEqual(page.posted, ['hello'])
  assert.ok(Object.isFrozen(page.window.ipc))
  assert.deepEqual(Object.keys(page.window.ipc), ['postMessage'])
})

test('pattern is deep-frozen brownfield and ipc is a frozen function', () => {
  const page = openPage()
  const pattern = page.internals.__PELLOR_PATTERN__
  assert.deepEqual(plain(pattern), { pattern: 'brownfield' })
  assert.ok(Object.isFrozen(pattern))
  assert.equal(typeof page.internals.ipc, 'function')
  assert.ok(Object.isFrozen(page.internals.ipc))
})

test('metadata carries the window and web view labels', () => {
  for (const [windowLabel, webviewLabel] of [
    ['main', 'main'],
    ['fenêtre/1:a_b', 'ウェブ-2']
  ]) {
    const page = openPage({ scripts: rendered(windowLabel, webviewLabel) })
    assert.deepEqual(plain(page.internals.metadata), {
      currentWindow: { label: windowLabel },
      currentWebview: { label: webviewLabel }
    })
  }
})

test('path plugin separators', () => {
  const page = openPage()
  assert.deepEqual(plain(page.internals.plugins.path), { sep: '/', delimiter: ':' })
})

test('convertFileSrc', () => {
  const page = openPage()
  const cases = [
    [['/a b/c.png'], 'asset://localhost/%2Fa%20b%2Fc.png'],
    [['x', 'ipc'], 'ipc://localhost/x'],
    [['plugin:event|listen', 'ipc'], 'ipc://localhost/plugin%3Aevent%7Clisten'],
    [['ä?#&'], 'asset://localhost/%C3%A4%3F%23%26']
  ]
  for (const [args, expected] of cases) {
    assert.equal(page.internals.convertFileSrc(...args), expected, JSON.stringify(args))
  }
})

test('callback registry: one-shot and lasting callbacks', () => {
  const page = openPage()
  const { transformCallback, runCallback, unregisterCallback, callbacks } = page.internals
  const seen = []

  const once = transformCallback((data) => {
    seen.push(['once', data])
    return 'from once'
  }, true)
  const lasting = transformCallback((data) => seen.push(['lasting', data]), false)
  const empty = transformCallback(undefined, true)
  for (const id of [once, lasting, empty]) {
    assert.ok(Number.isInteger(id) && id >= 0 && id <= 0xffffffff, `u32 id ${id}`)
    assert.ok(callbacks.has(id))
  }

  assert.equal(runCallback(once, 1), 'from once')
  assert.equal(callbacks.has(once), false, 'a one-shot callback removes itself')
  runCallback(lasting, 2)
  runCallback(lasting, 3)
  assert.equal(callbacks.has(lasting), true)
  assert.equal(runCallback(empty, 4), undefined)
  assert.equal(callbacks.has(empty), false)
  assert.deepEqual(seen, [
    ['once', 1],
    ['lasting', 2],
    ['lasting', 3]
  ])

  unregisterCallback(lasting)
  assert.equal(callbacks.size, 0)
  assert.deepEqual(page.warnings, [])
})

test('callback ids are random u32 values from window.crypto.getRandomValues', () => {
  // A generator that records what it is asked for and fills in a known sequence.
  const asked = []
  let counter = 4294967200
  const page = openPage({
    getRandomValues: (array) => {
      asked.push([Object.prototype.toString.call(array), array.length])
      for (let i = 0; i < array.length; i++) array[i] = counter++ % 4294967296
      return array
    }
  })
  const ids = []
  for (let i = 0; i < 100; i++) ids.push(page.internals.transformCallback(() => {}, true))
  // Every id is the value the generator produced for it, wrapping as u32.
  assert.deepEqual(ids, Array.from({ length: 100 }, (_, i) => (4294967200 + i) % 4294967296))
  assert.deepEqual(asked, Array.from({ length: 100 }, () => ['[object Uint32Array]', 1]))

  // With the real generator: two hundred ids, no repeats expected.
  const real = openPage()
  const realIds = new Set()
  for (let i = 0; i < 200; i++) realIds.add(real.internals.transformCallback(() => {}, true))
  assert.equal(realIds.size, 200)
})

test('runCallback for an unknown id only warns', () => {
  const page = openPage()
  assert.doesNotThrow(() => page.internals.runCallback(12345, { late: true }))
  assert.equal(page.warnings.length, 1)
  const [text] = page.warnings[0]
  assert.match(text, /12345/)
  assert.match(text, /reloaded/)
})

test('two invokes settle independently and leave no callbacks behind', async () => {
  const page = openPage()
  const first = page.internals.invoke('plugin:app|version')
  const second = page.internals.invoke('plugin:app|name', { a: 1 })
  assert.equal(page.requests.length, 2)
  assert.equal(page.internals.callbacks.size, 4)

  const [firstOk, firstErr] = requestIds(page.requests[0])
  const [secondOk] = requestIds(page.requests[1])
  assert.notEqual(firstOk, firstErr)

  page.internals.runCallback(secondOk, 'studio')
  assert.equal(await second, 'studio')
  assert.equal(page.internals.callbacks.size, 2, 'the settled request left both its callbacks')
  assert.ok(page.internals.callbacks.has(firstOk) && page.internals.callbacks.has(firstErr))

  page.internals.runCallback(firstErr, 'refused')
  await assert.rejects(first, (e) => e === 'refused')
  assert.equal(page.internals.callbacks.size, 0)

  // A late answer to a settled request finds nothing and only warns.
  page.internals.runCallback(firstOk, 'late')
  assert.equal(page.warnings.length, 1)
})

test('invoke waits for the bridge member ipc, checking every 50 ms', async () => {
  const page = openPage({ deferIpc: true })
  assert.equal('ipc' in page.internals, false)

  const a = page.internals.invoke('plugin:app|version')
  const b = page.internals.invoke('plugin:app|name')
  assert.equal(page.requests.length, 0)
  assert.deepEqual(page.timers.intervalsMs, [50], 'one poll, every 50 ms')

  page.timers.advance(120)
  assert.equal(page.requests.length, 0, 'still no ipc after two checks')

  page.window.releaseIpc()
  page.timers.advance(29)
  assert.equal(page.requests.length, 0, 'waits for the next check')
  page.timers.advance(1)
  assert.deepEqual(page.commands(), ['plugin:app|version', 'plugin:app|name'])
  assert.equal(page.timers.active, 0, 'polling stops')

  page.internals.invoke('plugin:app|identifier')
  assert.equal(page.requests.length, 3, 'later calls go straight out')

  const [aOk] = requestIds(page.requests[0])
  const [bOk] = requestIds(page.requests[1])
  page.internals.runCallback(bOk, 'b')
  page.internals.runCallback(aOk, 'a')
  assert.deepEqual(await Promise.all([a, b]), ['a', 'b'])
})

test('invoke sends an empty object when no payload is given', async () => {
  const page = openPage()
  page.internals.invoke('plugin:app|version')
  assert.equal(page.requests[0].init.body, '{}')
  await settle()
})

test('JSON.parse literals read back to the original values', () => {
  const page = openPage()
  const values = [
    "it's",
    'back\\slash',
    "both \\' together",
    'line\u2028separator\u2029paragraph',
    '"quoted"',
    '</script><!--',
    'ümlaut 😀',
    { "a'b": ['\\\'', null, 1.5, true], nested: { x: 'y\n' } },
    ['\u0000', '\u001f'],
    { pattern: 'brownfield' }
  ]
  const literals = parseLiterals(values)
  assert.equal(literals.length, values.length)
  literals.forEach((literal, index) => {
    assert.ok(literal.startsWith("JSON.parse('") && literal.endsWith("')"), literal)
    assert.deepEqual(plain(page.run(literal)), values[index], literal)
  })
  assert.equal(parseLiterals(['macos'])[0], `JSON.parse('"macos"')`)
})
