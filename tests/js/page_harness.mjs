// A fake page for the injected scripts: a vm context standing in for the
// window, with recorders for everything the scripts reach outside themselves
// (the message handler, fetch, timers, console, the document's listeners).
import { spawnSync } from 'node:child_process'
import { webcrypto } from 'node:crypto'
import vm from 'node:vm'

const tool = process.env.CORVANE_DUMP_PAGE_SCRIPTS

function runTool(args, input) {
  if (!tool) {
    throw new Error('CORVANE_DUMP_PAGE_SCRIPTS must name the dump_page_scripts program (ctest sets it)')
  }
  const result = spawnSync(tool, args, { input, encoding: 'utf8' })
  if (result.status !== 0) {
    throw new Error(`dump_page_scripts ${args.join(' ')} failed: ${result.stderr}`)
  }
  return JSON.parse(result.stdout)
}

const renderedCache = new Map()

// The scripts as the shell registers them: {invoke_key, message_path, page_scripts}.
export function rendered(windowLabel = 'main', webviewLabel = windowLabel, dragOsName) {
  const args = ['scripts', windowLabel, webviewLabel]
  if (dragOsName) args.push(dragOsName)
  const key = args.join('\u0000')
  if (!renderedCache.has(key)) renderedCache.set(key, runTool(args))
  return renderedCache.get(key)
}

// The shell's JSON.parse literal for each value.
export function parseLiterals(values) {
  return runTool(['literal'], JSON.stringify(values))
}

// Interval and timeout timers that only move when the test says so.
class FakeTimers {
  constructor() {
    this.now = 0
    this.nextId = 1
    this.pending = new Map()
    this.intervalsMs = []
  }

  add(fn, ms, repeat) {
    const id = this.nextId++
    this.pending.set(id, { fn, ms, at: this.now + ms, repeat })
    if (repeat) this.intervalsMs.push(ms)
    return id
  }

  clear(id) {
    this.pending.delete(id)
  }

  advance(ms) {
    const end = this.now + ms
    for (;;) {
      let next = null
      for (const [id, timer] of this.pending) {
        if (timer.at <= end && (next === null || timer.at < next[1].at)) next = [id, timer]
      }
      if (next === null) break
      const [id, timer] = next
      this.now = timer.at
      if (timer.repeat) timer.at += timer.ms
      else this.pending.delete(id)
      timer.fn()
    }
    this.now = end
  }

  get active() {
    return this.pending.size
  }
}

// The DOM as far as the drag-region script looks at it.
export class HTMLElement {
  constructor(tagName, attributes = {}, children = []) {
    this.tagName = tagName
    this.attributes = { ...attributes }
    this.parentNode = null
    for (const child of children) child.parentNode = this
  }

  getAttribute(name) {
    return Object.prototype.hasOwnProperty.call(this.attributes, name) ? this.attributes[name] : null
  }

  hasAttribute(name) {
    return this.getAttribute(name) !== null
  }
}

// An element that is not an HTML element (an svg shape, say).
export class SVGElement {
  constructor(tagName, children = []) {
    this.tagName = tagName
    this.parentNode = null
    for (const child of children) child.parentNode = this
  }

  getAttribute() {
    throw new Error('the drag-region walk must skip nodes that are not HTML elements')
  }
}

class FakeDocument {
  constructor() {
    this.listeners = { mousedown: [], mouseup: [] }
  }

  addEventListener(type, listener) {
    ;(this.listeners[type] ||= []).push(listener)
  }
}

export const IPC_PREFIX = 'ipc://localhost/'

// Opens a fresh page running the message-path script and the registered
// scripts in order.
//   fetch: replaces the page's fetch (default: requests that never settle)
//   deferIpc: the bridge member `ipc` appears only when releaseIpc() is called
//   scripts: the rendered set to run (default: rendered())
//   getRandomValues: replaces window.crypto.getRandomValues
export function openPage({ fetch, deferIpc = false, scripts = rendered(), getRandomValues } = {}) {
  const posted = []
  const warnings = []
  const errors = []
  const requests = []
  const timers = new FakeTimers()
  const document = new FakeDocument()

  const window = {
    console: {
      warn: (...args) => warnings.push(args),
      error: (...args) => errors.push(args),
      log: () => {}
    },
    crypto: { getRandomValues: getRandomValues || ((array) => webcrypto.getRandomValues(array)) },
    fetch: (url, init) => {
      requests.push({ url, init })
      return fetch ? fetch(url, init) : new Promise(() => {})
    },
    Headers,
    setInterval: (fn, ms) => timers.add(fn, ms, true),
    clearInterval: (id) => timers.clear(id),
    setTimeout: (fn, ms) => timers.add(fn, ms, false),
    clearTimeout: (id) => timers.clear(id),
    webkit: { messageHandlers: { ipc: { postMessage: (text) => posted.push(text) } } },
    HTMLElement,
    document
  }
  window.window = window
  const context = vm.createContext(window)
  const run = (code, filename = 'test.js') => vm.runInContext(code, context, { filename })

  if (deferIpc) {
    run(`(function () {
      const define = Object.defineProperty
      let held = null
      Object.defineProperty = function (target, name, descriptor) {
        if (name === 'ipc' && target === window.__PELLOR_INTERNALS__ && held === null) {
          held = () => define(target, name, descriptor)
          return target
        }
        return define(target, name, descriptor)
      }
      define(window, 'releaseIpc', { value: () => { Object.defineProperty = define; held() } })
    })()`)
  }

  run(scripts.message_path, 'page-script-1.js')
  scripts.page_scripts.forEach((script, index) => run(script.text, `page-script-${index + 2}.js`))

  const internals = window.__PELLOR_INTERNALS__
  return {
    window,
    internals,
    document,
    posted,
    warnings,
    errors,
    requests,
    timers,
    run,
    key: scripts.invoke_key,
    // Command keys of the requests sent over the scheme, in order.
    commands: () => requests.map((r) => decodeURIComponent(r.url.slice(IPC_PREFIX.length))),
    // Posted messages, parsed.
    messages: () => posted.map((text) => JSON.parse(text))
  }
}

// Values made inside the page's realm compare badly with deepStrictEqual.
export function plain(value) {
  return JSON.parse(JSON.stringify(value))
}

// Lets pending promise reactions run.
export function settle() {
  return new Promise((resolve) => setImmediate(resolve))
}

// The ids that invoke registered for its request, [success, failure].
export function requestIds(request) {
  return [
    Number(new Headers(request.init.headers).get('Pellor-Callback')),
    Number(new Headers(request.init.headers).get('Pellor-Error'))
  ]
}
