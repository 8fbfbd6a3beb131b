// Starts Kelvaro once the WebAssembly is ready, shows the line that says it
// has closed when its main form closes, and starts it again on request. The
// page works offline once loaded: a service worker keeps its files.
'use strict';

// Emscripten's output (kelvaro.js) picks this object up by its name.
var Module = {
  onRuntimeInitialized() {
    startKelvaro();
  },
};

async function startKelvaro() {
  const closed = document.getElementById('Closed');
  closed.hidden = true;
  await Module.ccall('kelvaro_run', 'number', [], [], {async: true});
  closed.hidden = false;
  document.getElementById('Restart').focus();
}

document.getElementById('Restart').addEventListener('click', startKelvaro);

// Once the page has loaded, so that the worker's fetching of every file
// for offline use does not compete with the first visit's own requests.
if ('serviceWorker' in navigator) {
  window.addEventListener('load', () => navigator.serviceWorker.register('sw.js'));
}
