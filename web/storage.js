// Linked into seagull.js ahead of the program (--pre-js): the save folder /save kept in the browser's
// IndexedDB through emscripten's IDBFS. It is read in before main runs; the game (app/BrowserLoop.h) calls
// Module.seagullStore after each commit that wrote something and when the page is hidden. Without storage
// (a private window that refuses IndexedDB, say) the game plays on from memory, with one warning.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  FS.mkdir('/save');
  FS.mount(IDBFS, {}, '/save');
  addRunDependency('seagull-save');
  FS.syncfs(true, function (error) {
    if (error) console.warn('seagull: no saved game could be read from the browser\'s storage (' + error + ')');
    removeRunDependency('seagull-save');
  });
});

// One copy to IndexedDB at a time; a request while one runs makes one more afterwards, so the last commit
// is always the one stored.
var seagullStoring = false;
var seagullStoreAgain = false;
Module.seagullStore = function () {
  if (seagullStoring) {
    seagullStoreAgain = true;
    return;
  }
  seagullStoring = true;
  FS.syncfs(false, function (error) {
    seagullStoring = false;
    if (error) console.warn('seagull: the game could not be stored in the browser (' + error + ')');
    else if (Module.seagullStored) Module.seagullStored();
    if (seagullStoreAgain) {
      seagullStoreAgain = false;
      Module.seagullStore();
    }
  });
};
