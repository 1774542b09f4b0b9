// The sending side of the command transport: the request on the "ipc"
// scheme, payload encoding, reading answers, and the fallback to posted
// messages.
import assert from 'node:assert/strict'
import { test } from 'node:test'

import { openPage, plain, requestIds, settle } from './page_harness.mjs'

const FALLBACK_WARNING =
  'IPC custom protocol failed, Pellor will now use the postMessage interface instead'

test('a command becomes a POST on the ipc scheme with the four headers', async () => {
  const page = openPage()
  page.internals.invoke('plugin:event|listen', { event: 'x' }, { headers: { 'X-Extra': 'yes' } })
  assert.equal(page.requests.length, 1)
  const { url, init } = page.requests[0]
  assert.equal(url, 'ipc://localhost/plugin%3Aevent%7Clisten')
  assert.equal(init.method, 'POST')
  assert.equal(init.body, '{"event":"x"}')

  const ids = [...page.internals.callbacks.keys()]
  assert.deepEqual(
    Object.fromEntries(init.headers.entries()),
    {
      'content-type': 'application/json',
      'pellor-callback': String(ids[0]),
      'pellor-error': String(ids[1]),
      'pellor-invoke-key': page.key,
      'x-extra': 'yes'
    }
  )
  await settle()
})

test("the page's own headers cannot replace the transport's", () => {
  for (const headers of [
    { 'Content-Type': 'text/plain', 'Pellor-Invoke-Key': 'forged', 'Pellor-Callback': '1' },
    new Headers([
      ['content-type', 'text/plain'],
      ['pellor-invoke-key', 'forged'],
      ['Pellor-Channel-Id', '9']
    ])
  ]) {
    const page = openPage()
    page.internals.invoke('plugin:app|version', {}, { headers })
    const sent = page.requests[0].init.headers
    assert.equal(sent.get('Content-Type'), 'application/json')
    assert.equal(sent.get('Pellor-Invoke-Key'), page.key)
    assert.equal(sent.get('Pellor-Callback'), String([...page.internals.callbacks.keys()][0]))
    if (headers instanceof Headers) assert.equal(sent.get('Pellor-Channel-Id'), '9')
  }
})

test('payload encoding', () => {
  // [payload expression in the page, content type, body: 'same' for the value itself]
  const cases = [
    ['new ArrayBuffer(3)', 'application/octet-stream', 'same'],
    ['new Uint8Array([1, 2])', 'application/octet-stream', 'same'],
    ['new Float64Array([0.5])', 'application/octet-stream', 'same'],
    ['new DataView(new ArrayBuffer(4))', 'application/octet-stream', 'same'],
    ['[1, 2, 3]', 'application/octet-stream', 'same'],
    ['new Map([["a", 1], ["b", new Map([["c", 2]])]])', 'application/json', '{"a":1,"b":{"c":2}}'],
    ['({ bytes: new Uint8Array([1, 255]) })', 'application/json', '{"bytes":[1,255]}'],
    ['({ buffer: new Uint8Array([7, 8]).buffer })', 'application/json', '{"buffer":[7,8]}'],
    [
      '({ channel: { __PELLOR_TO_IPC_KEY__: () => "__CHANNEL__:7" }, n: 1 })',
      'application/json',
      '{"channel":"__CHANNEL__:7","n":1}'
    ],
    [
      '({ v: new (class { __PELLOR_TO_IPC_KEY__() { return { id: new Uint8Array([3]) } } })() })',
      'application/json',
      '{"v":{"id":[3]}}'
    ],
    ['({ list: [new Map([["k", "v"]])] })', 'application/json', '{"list":[{"k":"v"}]}'],
    ['null', 'application/json', 'null'],
    ['"text"', 'application/json', '"text"'],
    ['({ s: "it\'s \\\\ \\u2028" })', 'application/json', '{"s":"it\'s \\\\ \u2028"}']
  ]
  for (const [expression, contentType, body] of cases) {
    const page = openPage()
    const payload = page.run(`window.payload = ${expression}`)
    page.run('window.__PELLOR_INTERNALS__.invoke("plugin:image|new", window.payload)')
    const { init } = page.requests[0]
    assert.equal(new Headers(init.headers).get('Content-Type'), contentType, expression)
    if (body === 'same') assert.equal(init.body, payload, expression)
    else assert.equal(init.body, body, expression)
  }
})

test('answers are read by content type and settle the promise', async () => {
  // [Pellor-Response, content-type, body, settles, expected value]
  const bytes = new Uint8Array([1, 2, 250])
  const cases = [
    ['ok', 'application/json', '{"a":[1,"x"]}', 'resolves', { a: [1, 'x'] }],
    ['ok', 'application/json,text/plain', '5', 'resolves', 5],
    ['error', 'application/json', '"Command x not allowed by ACL"', 'rejects', 'Command x not allowed by ACL'],
    ['error', 'text/plain', 'failed to acquire webview reference', 'rejects', 'failed to acquire webview reference'],
    ['ok', 'application/octet-stream', bytes, 'resolves', [1, 2, 250]],
    ['ok', null, bytes, 'resolves', [1, 2, 250]],
    ['ok', 'application/json; charset=utf-8', '{}', 'resolves', [123, 125]],
    [null, 'application/json', '"no verdict header"', 'rejects', 'no verdict header']
  ]
  for (const [verdict, contentType, body, settles, expected] of cases) {
    const label = `${verdict} ${contentType}`
    const headers = new Headers()
    if (verdict) headers.set('Pellor-Response', verdict)
    if (contentType) headers.set('Content-Type', contentType)
    const page = openPage({ fetch: async () => new Response(body, { status: 200, headers }) })
    const promise = page.internals.invoke('plugin:app|version')
    let outcome
    try {
      outcome = ['resolves', await promise]
    } catch (e) {
      outcome = ['rejects', e]
    }
    assert.equal(outcome[0], settles, label)
    const value = outcome[1]
    if (value instanceof ArrayBuffer || Object.prototype.toString.call(value) === '[object ArrayBuffer]') {
      assert.deepEqual([...new Uint8Array(value)], expected, label)
    } else {
      assert.deepEqual(plain(value), expected, label)
    }
    assert.equal(page.internals.callbacks.size, 0, label)
    assert.deepEqual(page.posted, [], label)
  }
})

test('a failed fetch falls back to posted messages for good', async () => {
  const failure = new TypeError('Load failed')
  const page = openPage({ fetch: async () => Promise.reject(failure) })
  const first = page.internals.invoke('plugin:event|listen', { event: 'x' }, { headers: { 'X-Extra': 'yes' } })
  const [ok, err] = requestIds(page.requests[0])
  await settle()

  assert.equal(page.warnings.length, 1)
  assert.equal(page.warnings[0][0], FALLBACK_WARNING)
  assert.equal(page.warnings[0][1], failure)
  assert.deepEqual(page.messages(), [
    {
      cmd: 'plugin:event|listen',
      callback: ok,
      error: err,
      options: { headers: { 'X-Extra': 'yes' }, customProtocolIpcBlocked: true },
      payload: { event: 'x' },
      __PELLOR_INVOKE_KEY__: page.key
    }
  ])

  // The shell answers a posted message by script.
  page.run(`window.__PELLOR_INTERNALS__.runCallback(${ok}, 7)`)
  assert.equal(await first, 7)

  // Every later request skips the scheme; byte payloads become arrays of numbers.
  const second = page.internals.invoke('plugin:image|new', page.run('new Uint8Array([1, 2])'), {
    headers: new Headers({ 'Pellor-Channel-Id': '4' })
  })
  const third = page.internals.invoke('plugin:image|new', page.run('new Uint8Array([9]).buffer'))
  assert.equal(page.requests.length, 1)
  const [, secondMessage, thirdMessage] = page.messages()
  assert.deepEqual(secondMessage.payload, [1, 2])
  assert.deepEqual(secondMessage.options, {
    headers: { 'pellor-channel-id': '4' },
    customProtocolIpcBlocked: true
  })
  assert.deepEqual(thirdMessage.payload, [9])
  assert.deepEqual(thirdMessage.options, { customProtocolIpcBlocked: true })
  assert.equal(thirdMessage.__PELLOR_INVOKE_KEY__, page.key)

  page.run(`window.__PELLOR_INTERNALS__.runCallback(${secondMessage.error}, "refused")`)
  await assert.rejects(second, (e) => e === 'refused')
  page.run(`window.__PELLOR_INTERNALS__.runCallback(${thirdMessage.callback}, [1])`)
  assert.deepEqual(plain(await third), [1])
  assert.equal(page.warnings.length, 1, 'warned once')
  assert.equal(page.internals.callbacks.size, 0)
})

test('an unreadable answer body also falls back', async () => {
  const page = openPage({
    fetch: async () =>
      new Response('{not json', {
        headers: { 'Pellor-Response': 'ok', 'Content-Type': 'application/json' }
      })
  })
  page.internals.invoke('plugin:app|version')
  await settle()
  await settle()
  assert.equal(page.warnings.length, 1)
  assert.equal(page.warnings[0][0], FALLBACK_WARNING)
  assert.equal(page.messages().length, 1)
  assert.equal(page.messages()[0].cmd, 'plugin:app|version')
  assert.deepEqual(page.messages()[0].payload, {})
})

test('the invoke key is held by no page object', () => {
  const page = openPage()
  const seen = new Set()
  const texts = []
  const visit = (value, depth) => {
    if (value === null || (typeof value !== 'object' && typeof value !== 'function')) {
      texts.push(String(value))
      return
    }
    if (seen.has(value) || depth > 3) return
    seen.add(value)
    if (typeof value === 'function') texts.push(Function.prototype.toString.call(value))
    for (const name of Object.getOwnPropertyNames(value)) {
      const descriptor = Object.getOwnPropertyDescriptor(value, name)
      if ('value' in descriptor) visit(descriptor.value, depth + 1)
    }
  }
  visit(page.window, 0)
  const postMessage = Function.prototype.toString.call(page.internals.postMessage)
  assert.ok(texts.includes(postMessage), 'the walk printed postMessage')
  assert.ok(!texts.some((t) => t.includes(page.key)), 'the key itself never shows')
})
