// Starts Kelvaro once the WebAssembly is ready, shows the line that says it
// has closed when its main form closes, and starts it again on request. The
// page works offline once loaded: a service worker keeps its files.
'use strict';

// The start field holds today's date from the first paint, written as the
// tool writes dates (YYYY-MM-DD, the local day), selected so that typing
// replaces it; the window, once it runs, leaves a field that holds text.
(() => {
  const start = document.getElementById('Edit1');
  if (!start || start.value) return;
  const today = new Date();
  const pad = (n, width) => String(n).padStart(width, '0');
  start.value = `${pad(today.getFullYear(), 4)}-${pad(today.getMonth() + 1, 2)}-` +
      pad(today.getDate(), 2);
  start.select();
})();

// The site's calendar files, which calendars/index.json lists by name:
// fetched once, after the form works, so that they never hold up its start
// (the service worker answers from the network first, from its cache
// offline). Only plain names, so that every request stays in calendars/.
let calendarFiles = null;

function fetchCalendars() {
  const fetchFile = (name) => fetch('calendars/' + encodeURIComponent(name))
      .then((response) => (response.ok ? response.arrayBuffer() : null))
      .catch(() => null)
      .then((bytes) => ({path: 'calendars/' + name, bytes}));
  calendarFiles ??= fetch('calendars/index.json')
      .then((response) => (response.ok ? response.json() : []))
      .then((names) => Promise.all((Array.isArray(names) ? names : [])
          .filter((name) => typeof name === 'string' && /^[^/\\.][^/\\]*$/.test(name))
          .map(fetchFile)))
      .catch(() => []);
  return calendarFiles;
}

// Hands the calendar files to the running tool, each in memory of its own.
async function useCalendars() {
  const copy = (bytes) => {
    const at = Module._malloc(Math.max(bytes.length, 1));
    if (at) Module.HEAPU8.set(bytes, at);
    return at;
  };
  for (const {path, bytes} of await fetchCalendars()) {
    const name = copy(new TextEncoder().encode(path + '\0'));
    const data = new Uint8Array(bytes ?? 0);
    const at = copy(data);
    if (name) Module._kelvaro_add_calendar(name, at, data.length, bytes && at ? 1 : 0);
    Module._free(at);
    Module._free(name);
  }
  KelvaroDom.call(Module._kelvaro_use_calendars);
}

// Emscripten's output (kelvaro.js) picks this object up by its name.
var Module = {
  onRuntimeInitialized() {
    startKelvaro();
  },
};

// The line that says the tool has closed, with its Restart button.
const closed = document.getElementById('Closed');
KelvaroDom.onEnded = () => {
  closed.hidden = false;
  document.getElementById('Restart').focus();
};

function startKelvaro() {
  closed.hidden = true;
  // The form works once the call returns, and the calendars may come.
  KelvaroDom.start(Module._kelvaro_run, Module._kelvaro_event);
  useCalendars();
}

document.getElementById('Restart').addEventListener('click', startKelvaro);

// Once the page has loaded, so that the worker's fetching of every file
// for offline use does not compete with the first visit's own requests.
if ('serviceWorker' in navigator) {
  window.addEventListener('load', () => navigator.serviceWorker.register('sw.js'));
}
