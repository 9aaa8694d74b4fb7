// The page's side of Plateful's browser build (app/BrowserMain.cpp is the program's side).
// - The URL's parameters become the command line: ?autoplay=all&seed=3 runs
//   `plateful --autoplay all --seed 3`; a parameter without a value is a switch (?upload).
// - The data folder /plateful is the browser's IndexedDB storage: read in before the program
//   starts, written back whenever the program asks (a log closed, the game state saved, a play
//   over) and when the page is hidden or closed, so a closed tab loses nothing.
// - Module.platefulFiles() lists the data folder and Module.platefulRead(path) reads a file, for
//   a researcher's console and the browser test.
"use strict";
(function () {
  const kDataFolder = "/plateful";
  const args = [];
  for (const [key, value] of new URLSearchParams(window.location.search)) {
    args.push("--" + key);
    if (value !== "") args.push(value);
  }
  const canvas = document.getElementById("canvas");
  const status = document.getElementById("status");
  canvas.addEventListener("contextmenu", (e) => e.preventDefault());
  canvas.addEventListener("webglcontextlost", (e) => {
    status.textContent = "The page lost its drawing; reload it to go on.";
    e.preventDefault();
  });

  let storageReady = false;
  let syncing = false;
  let syncAgain = false;
  let failures = 0;
  // Copies the data folder into IndexedDB; a request during a copy is done after it. A copy
  // fails when a file it was copying went meanwhile (an upload deletes the logs it packed): it
  // is tried again shortly, a few times in a row at most.
  function sync() {
    if (!storageReady) return;
    if (syncing) {
      syncAgain = true;
      return;
    }
    syncing = true;
    Module.FS.syncfs(false, (error) => {
      syncing = false;
      Module.platefulSyncs += 1;
      if (error) {
        failures += 1;
        const why = error.code || error.errno || error;
        console.error(`plateful: the browser's storage could not be written (${why}), try ${failures}`);
        if (failures <= 3) {
          syncAgain = false;
          syncing = true;
          setTimeout(() => {
            syncing = false;
            sync();
          }, 250);
          return;
        }
      }
      failures = 0;
      if (syncAgain) {
        syncAgain = false;
        sync();
      }
    });
  }

  function list(folder, out) {
    for (const name of Module.FS.readdir(folder)) {
      if (name === "." || name === "..") continue;
      const path = folder + "/" + name;
      if (Module.FS.isDir(Module.FS.stat(path).mode)) {
        list(path, out);
      } else {
        out.push(path);
      }
    }
    return out;
  }

  window.Module = {
    canvas: canvas,
    arguments: args,
    print: (text) => console.log(text),
    printErr: (text) => console.error(text),
    setStatus: (text) => {
      if (text) status.textContent = text;
    },
    preRun: [
      () => {
        const FS = Module.FS;
        FS.mkdir(kDataFolder);
        FS.mount(FS.filesystems.IDBFS, {}, kDataFolder);
        Module.addRunDependency("plateful-storage");
        FS.syncfs(true, (error) => {
          if (error) console.error("plateful: the browser's storage could not be read:", error);
          storageReady = true;
          Module.removeRunDependency("plateful-storage");
        });
      },
    ],
    onRuntimeInitialized: () => {
      Module.platefulRuntimeMs = performance.now();
    },
    platefulSyncs: 0,
    platefulSync: sync,
    platefulSyncing: () => syncing || syncAgain,
    platefulFirstFrame: () => {
      Module.platefulFirstFrameMs = performance.now();
      status.style.display = "none";
    },
    platefulFinished: (code) => {
      Module.platefulStatus = code;
    },
    platefulFiles: () => list(kDataFolder, []),
    platefulRead: (path) => Module.FS.readFile(path),
  };

  document.addEventListener("visibilitychange", () => {
    if (document.visibilityState === "hidden") sync();
  });
  window.addEventListener("pagehide", sync);
})();
