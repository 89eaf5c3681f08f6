// The web build's files, behind the calls web_posix_files.cpp makes. In the browser every file is
// in memory: the designer data unpacked at /data from its package before main() runs, and the data
// folder loaded from IndexedDB as the script starts and handed back after every save and when the
// page is hidden. Under node (the bot, the tests) a path is the real file on the disk, so the saves
// of the two builds can be compared, except for /data and the home folder the browser build makes
// up (the data folder without --data-dir): those stay in memory, and a bot run leaves nothing behind.
//
// The memory files answer the few calls of node's fs that the game's file layer makes, with node's
// errors (an Error with a code such as 'ENOENT'), so one piece of code drives both.

mergeInto(LibraryManager.library, {
  $memoryFiles: {
    // Folders and files by their absolute path: {folder: true} or {bytes, mtime}, a Map made as the
    // script starts. Two names of one file (a link, as renames that must not replace make) share
    // the entry.
    entries: null,
    // Open files by their number: {entry, at}.
    open: null,
    // Far above the numbers the system gives node's own open files.
    firstNumber: 1 << 24,
    next: 1 << 24,
    fail: function (code, path) {
      const error = new Error(code + ': ' + path);
      error.code = code;
      throw error;
    },
    // The path without '.', '..' and repeated slashes; relative ones start at the root.
    normal: function (path) {
      const parts = [];
      for (const part of path.split('/')) {
        if (part === '..') parts.pop();
        else if (part && part !== '.') parts.push(part);
      }
      return '/' + parts.join('/');
    },
    parentOf: function (path) {
      return path.slice(0, Math.max(1, path.lastIndexOf('/')));
    },
    get: function (path) {
      const entry = memoryFiles.entries.get(path);
      if (!entry) memoryFiles.fail('ENOENT', path);
      return entry;
    },
    // The folder a new name goes in must be there.
    place: function (path) {
      if (memoryFiles.get(memoryFiles.parentOf(path)).folder !== true) memoryFiles.fail('ENOTDIR', path);
    },
    changed: function (path) {
      if (savedFolder.changed && savedFolder.holds(path)) savedFolder.changed.add(path);
    },
    add: function (path, entry) {
      memoryFiles.entries.set(path, entry);
      memoryFiles.changed(path);
    },
    number: function (file) {
      const number = memoryFiles.next++;
      memoryFiles.open.set(number, file);
      return number;
    },
    file: function (fd) {
      const file = memoryFiles.open.get(fd);
      if (!file) memoryFiles.fail('EBADF', String(fd));
      return file;
    },
    // flags: 'r' reads (a folder too, to flush it), 'wx' makes a new file, 'a+' opens one or makes it.
    openSync: function (path, flags) {
      path = memoryFiles.normal(path);
      let entry = memoryFiles.entries.get(path);
      if (flags === 'wx' && entry) memoryFiles.fail('EEXIST', path);
      if (flags !== 'r' && entry && entry.folder) memoryFiles.fail('EISDIR', path);
      if (!entry) {
        if (flags === 'r') memoryFiles.fail('ENOENT', path);
        memoryFiles.place(path);
        entry = { bytes: new Uint8Array(0), mtime: Date.now() };
        memoryFiles.add(path, entry);
      }
      return memoryFiles.number({ entry: entry, at: 0 });
    },
    readSync: function (fd, buffer, offset, length) {
      const file = memoryFiles.file(fd);
      if (file.entry.folder) memoryFiles.fail('EISDIR', String(fd));
      const chunk = file.entry.bytes.subarray(file.at, file.at + length);
      buffer.set(chunk, offset);
      file.at += chunk.length;
      return chunk.length;
    },
    // Saves are written whole, once, to a new file: a copy of the size it ends at.
    writeSync: function (fd, buffer, offset, length) {
      const entry = memoryFiles.file(fd).entry;
      const bytes = new Uint8Array(entry.bytes.length + length);
      bytes.set(entry.bytes);
      bytes.set(buffer.subarray(offset, offset + length), entry.bytes.length);
      entry.bytes = bytes;
      entry.mtime = Date.now();
      return length;
    },
    fsyncSync: function (fd) {
      memoryFiles.file(fd);
    },
    closeSync: function (fd) {
      memoryFiles.file(fd);
      memoryFiles.open.delete(fd);
    },
    statSync: function (path) {
      const entry = memoryFiles.entries.get(memoryFiles.normal(path));
      return entry && { isFile: () => !entry.folder, isDirectory: () => !!entry.folder };
    },
    lstatSync: function (path) {
      return memoryFiles.statSync(path);
    },
    readdirSync: function (path) {
      path = memoryFiles.normal(path);
      if (!memoryFiles.get(path).folder) memoryFiles.fail('ENOTDIR', path);
      const prefix = path === '/' ? '/' : path + '/';
      const names = [];
      for (const key of memoryFiles.entries.keys())
        if (key.startsWith(prefix) && key.length > prefix.length && key.indexOf('/', prefix.length) < 0)
          names.push(key.slice(prefix.length));
      return names;
    },
    mkdirSync: function (path) {
      path = memoryFiles.normal(path);
      if (memoryFiles.entries.has(path)) memoryFiles.fail('EEXIST', path);
      memoryFiles.place(path);
      memoryFiles.add(path, { folder: true, mtime: Date.now() });
    },
    unlinkSync: function (path) {
      path = memoryFiles.normal(path);
      if (memoryFiles.get(path).folder) memoryFiles.fail('EISDIR', path);
      memoryFiles.entries.delete(path);
      memoryFiles.changed(path);
    },
    linkSync: function (from, to) {
      from = memoryFiles.normal(from);
      to = memoryFiles.normal(to);
      const entry = memoryFiles.get(from);
      if (entry.folder) memoryFiles.fail('EPERM', from);
      if (memoryFiles.entries.has(to)) memoryFiles.fail('EEXIST', to);
      memoryFiles.place(to);
      memoryFiles.add(to, entry);
    },
    // Replaces a file, or an empty folder with a folder; a folder takes everything in it along.
    renameSync: function (from, to) {
      from = memoryFiles.normal(from);
      to = memoryFiles.normal(to);
      const entry = memoryFiles.get(from);
      memoryFiles.place(to);
      if (from === to) return;
      const below = (path, folder) => path.startsWith(folder + '/');
      if (entry.folder && below(to, from)) memoryFiles.fail('EINVAL', to);
      const replaced = memoryFiles.entries.get(to);
      if (replaced && replaced.folder && !entry.folder) memoryFiles.fail('EISDIR', to);
      if (replaced && !replaced.folder && entry.folder) memoryFiles.fail('ENOTDIR', to);
      if (replaced && replaced.folder && memoryFiles.readdirSync(to).length) memoryFiles.fail('ENOTEMPTY', to);
      const moved = [[from, to]];
      if (entry.folder)
        for (const key of memoryFiles.entries.keys()) if (below(key, from)) moved.push([key, to + key.slice(from.length)]);
      for (const names of moved) {
        memoryFiles.add(names[1], memoryFiles.entries.get(names[0]));
        memoryFiles.entries.delete(names[0]);
        memoryFiles.changed(names[0]);
      }
    },
    // Makes a folder and the folders it is in.
    makeFolders: function (path) {
      path = memoryFiles.normal(path);
      if (path !== '/' && !memoryFiles.entries.has(path)) {
        memoryFiles.makeFolders(memoryFiles.parentOf(path));
        memoryFiles.mkdirSync(path);
      }
    },
    // The designer data's package: a 32-bit little-endian length, that many bytes of a JSON list of
    // [name, size], then each file's bytes in that order (tools/pack-web-data.py).
    unpack: function (folder, bytes) {
      const length = new DataView(bytes.buffer, bytes.byteOffset, bytes.byteLength).getUint32(0, true);
      const list = JSON.parse(new TextDecoder().decode(bytes.subarray(4, 4 + length)));
      let at = 4 + length;
      for (const file of list) {
        const path = memoryFiles.normal(folder + '/' + file[0]);
        const size = file[1];
        memoryFiles.makeFolders(memoryFiles.parentOf(path));
        memoryFiles.entries.set(path, { bytes: bytes.subarray(at, at + size), mtime: Date.now() });
        at += size;
      }
      if (at !== bytes.length) throw new Error('the package holds ' + bytes.length + ' bytes, its list ' + at);
    },
  },

  // The data folder in IndexedDB, in the layout the page has always kept it in: a database named
  // after the folder, version 21, its store 'FILE_DATA' with a 'timestamp' index, one record for
  // each file and folder below the folder, keyed by its absolute path: {timestamp: Date, mode,
  // contents: Uint8Array} (a file's mode 0100644 and contents, a folder's mode 040755).
  // One handover at a time: what changes during one goes in the next, which starts as it ends;
  // each record holds what the file was when its handover started, so the newest write wins.
  $savedFolder__deps: ['$memoryFiles'],
  $savedFolder: {
    path: '/home/web_user/.local/share/cornerline',
    store: 'FILE_DATA',
    // Why nothing can be kept (no IndexedDB, or it would not open or read), or empty.
    unavailable: '',
    database: null,
    // Paths below the folder that changed since the last handover began (a Set once loaded).
    changed: null,
    handing: false,
    warned: false,
    holds: function (path) {
      return path.startsWith(savedFolder.path + '/');
    },
    describe: function (error) {
      if (!error) return 'unknown error';
      if (error.message) return error.message;
      if (error.name) return error.name;
      return String(error);
    },
    // Nothing loaded means nothing may be written back either, or an empty folder would replace
    // the player's progress: then the game plays on with its values in memory.
    load: function () {
      const done = (error) => {
        if (error) savedFolder.unavailable = 'cannot read IndexedDB (' + savedFolder.describe(error) + ')';
        removeRunDependency('cornerline-saves');
      };
      addRunDependency('cornerline-saves');
      let request;
      try {
        request = indexedDB.open(savedFolder.path, 21);
      } catch (error) {
        return done(error);
      }
      request.onupgradeneeded = () => {
        const database = request.result;
        const store = database.objectStoreNames.contains(savedFolder.store)
          ? request.transaction.objectStore(savedFolder.store)
          : database.createObjectStore(savedFolder.store);
        if (!store.indexNames.contains('timestamp')) store.createIndex('timestamp', 'timestamp', { unique: false });
      };
      request.onerror = (event) => {
        event.preventDefault();
        done(request.error);
      };
      request.onsuccess = () => {
        const database = request.result;
        const records = [];
        let cursor;
        try {
          cursor = database.transaction(savedFolder.store).objectStore(savedFolder.store).openCursor();
        } catch (error) {
          return done(error);
        }
        cursor.onerror = (event) => {
          event.preventDefault();
          done(cursor.error);
        };
        cursor.onsuccess = () => {
          const next = cursor.result;
          if (next) {
            records.push([next.key, next.value]);
            return next.continue();
          }
          savedFolder.take(records);
          savedFolder.database = database;
          done(null);
        };
      };
    },
    // The records come in their keys' order, so folders before what is in them. A record that is
    // neither a folder nor a file with contents is left alone in the database: nothing the game
    // wrote looks like that.
    take: function (records) {
      memoryFiles.makeFolders(savedFolder.path);
      for (const keyAndRecord of records) {
        const key = keyAndRecord[0];
        const record = keyAndRecord[1];
        if (typeof key !== 'string' || !savedFolder.holds(key) || !record) continue;
        const path = memoryFiles.normal(key);
        const mtime = record.timestamp instanceof Date ? record.timestamp.getTime() : Date.now();
        const contents = record.contents;
        if ((record.mode & 0o170000) === 0o040000) memoryFiles.makeFolders(path);
        else if (ArrayBuffer.isView(contents) || contents instanceof ArrayBuffer) {
          memoryFiles.makeFolders(memoryFiles.parentOf(path));
          const bytes = new Uint8Array(ArrayBuffer.isView(contents) ? contents.buffer : contents,
                                       contents.byteOffset || 0, contents.byteLength);
          memoryFiles.entries.set(path, { bytes: bytes, mtime: mtime });
        }
      }
      savedFolder.changed = new Set();
    },
    handOver: function () {
      if (!savedFolder.database || savedFolder.handing || !savedFolder.changed.size) return;
      const paths = [...savedFolder.changed].sort();
      savedFolder.changed.clear();
      savedFolder.handing = true;
      const failed = (error) => {
        savedFolder.handing = false;
        // Tried again with the next change.
        for (const path of paths) savedFolder.changed.add(path);
        if (savedFolder.warned) return;
        savedFolder.warned = true;
        err('[warning] The browser does not keep this page\'s data (' + savedFolder.describe(error) +
            '): progress will not be kept');
      };
      let transaction;
      try {
        transaction = savedFolder.database.transaction(savedFolder.store, 'readwrite');
        const store = transaction.objectStore(savedFolder.store);
        for (const path of paths) {
          const entry = memoryFiles.entries.get(path);
          if (!entry) store.delete(path);
          else if (entry.folder) store.put({ timestamp: new Date(entry.mtime), mode: 0o040755 }, path);
          else store.put({ timestamp: new Date(entry.mtime), mode: 0o100644, contents: entry.bytes.slice() }, path);
        }
      } catch (error) {
        // What was put goes with it; one already ended cannot be aborted, and says so by throwing.
        try {
          if (transaction) transaction.abort();
        } catch (ended) {}
        return failed(error);
      }
      transaction.onerror = (event) => event.preventDefault();
      transaction.onabort = () => failed(transaction.error);
      transaction.oncomplete = () => {
        savedFolder.handing = false;
        savedFolder.handOver();
      };
    },
  },

  // Where a path's file is, and what the imports share: node's errors to errno values, and a
  // call's outcome as 0 or the errno value.
  $pageFiles__deps: ['$memoryFiles', '$savedFolder'],
  // Library objects can hold no Map of their own: they are made here, as the script starts.
  $pageFiles__postset:
    'memoryFiles.entries = new Map([["/", {folder: true}]]); memoryFiles.open = new Map(); pageFiles.locks = new Map(); pageFiles.start();',
  $pageFiles: {
    home: '/home/web_user',
    errnos: {
      ENOENT: {{{ cDefine('ENOENT') }}},
      ENOTDIR: {{{ cDefine('ENOTDIR') }}},
      EEXIST: {{{ cDefine('EEXIST') }}},
      EISDIR: {{{ cDefine('EISDIR') }}},
      ENOTEMPTY: {{{ cDefine('ENOTEMPTY') }}},
      EINVAL: {{{ cDefine('EINVAL') }}},
      EACCES: {{{ cDefine('EACCES') }}},
      EPERM: {{{ cDefine('EPERM') }}},
      EBADF: {{{ cDefine('EBADF') }}},
      EAGAIN: {{{ cDefine('EAGAIN') }}},
      EXDEV: {{{ cDefine('EXDEV') }}},
      ENOSPC: {{{ cDefine('ENOSPC') }}},
      EROFS: {{{ cDefine('EROFS') }}},
      EBUSY: {{{ cDefine('EBUSY') }}},
      EMFILE: {{{ cDefine('EMFILE') }}},
      ENAMETOOLONG: {{{ cDefine('ENAMETOOLONG') }}},
      ELOOP: {{{ cDefine('ELOOP') }}},
      ENOTSUP: {{{ cDefine('ENOTSUP') }}},
    },
    // The absolute paths of the lock files this program holds, by their open file's number (a Map).
    locks: null,
    // What the game finds before main() runs. The designer data: in the browser the page's
    // download of the package (Module.dataPackage, a promise of its bytes; fetched here when the
    // page made none), which the game cannot start without; under node the package beside this
    // script, without which /data is empty and the game says which file it misses. And in the
    // browser the data folder, from IndexedDB.
    start: function () {
      if (ENVIRONMENT_IS_NODE) {
        try {
          memoryFiles.unpack('/data', require('fs').readFileSync(locateFile('cornerline.data')));
        } catch (error) {
          err('Cannot read the designer data package: ' + error.message);
        }
        return;
      }
      addRunDependency('cornerline-data');
      const download = Module.dataPackage || fetch(locateFile('cornerline.data')).then((response) => {
        if (!response.ok) throw new Error('cornerline.data: ' + response.status + ' ' + response.statusText);
        return response.arrayBuffer();
      });
      download
        .then((buffer) => {
          memoryFiles.unpack('/data', new Uint8Array(buffer));
          removeRunDependency('cornerline-data');
        })
        .catch((error) => abort('cannot load the designer data (' + savedFolder.describe(error) + ')'));
      if (typeof indexedDB === 'undefined') savedFolder.unavailable = 'this browser has no IndexedDB';
      else savedFolder.load();
    },
    for: function (path) {
      if (!ENVIRONMENT_IS_NODE) return memoryFiles;
      const absolute = require('path').resolve(path);
      const inMemory = (folder) => absolute === folder || absolute.startsWith(folder + '/');
      return inMemory('/data') || inMemory(pageFiles.home) ? memoryFiles : require('fs');
    },
    // Open files' numbers tell whose they are.
    forOpen: function (fd) {
      return fd >= memoryFiles.firstNumber ? memoryFiles : require('fs');
    },
    call: function (action) {
      try {
        action();
        return 0;
      } catch (error) {
        if (error.code === 'ENOTREGULAR') return -1;  // PosixFiles::NotARegularFile
        if (error.code === 'EWOULDBLOCK') return pageFiles.errnos.EAGAIN;
        return pageFiles.errnos[error.code] || {{{ cDefine('EIO') }}};
      }
    },
    kind: function (path) {
      const info = pageFiles.for(path).statSync(path, { throwIfNoEntry: false });
      return info ? (info.isFile() ? 'file' : info.isDirectory() ? 'folder' : 'other') : 'none';
    },
  },

  cornerline_file_open_for_reading__deps: ['$pageFiles'],
  cornerline_file_open_for_reading: function (pathText, handle) {
    const path = UTF8ToString(pathText);
    return pageFiles.call(() => {
      // Asked first, so that a pipe is not opened: that would wait for a writer.
      const kind = pageFiles.kind(path);
      if (kind === 'folder') memoryFiles.fail('EISDIR', path);
      if (kind === 'other') memoryFiles.fail('ENOTREGULAR', path);
      HEAP32[handle >> 2] = pageFiles.for(path).openSync(path, 'r');
    });
  },
  cornerline_file_read__deps: ['$pageFiles'],
  cornerline_file_read: function (handle, buffer, size, count) {
    return pageFiles.call(() => {
      HEAPU32[count >> 2] = pageFiles.forOpen(handle).readSync(handle, HEAPU8, buffer, size, null);
    });
  },
  cornerline_file_create_new__deps: ['$pageFiles'],
  cornerline_file_create_new: function (pathText, handle) {
    const path = UTF8ToString(pathText);
    return pageFiles.call(() => {
      HEAP32[handle >> 2] = pageFiles.for(path).openSync(path, 'wx', 0o644);
    });
  },
  cornerline_file_write__deps: ['$pageFiles'],
  cornerline_file_write: function (handle, bytes, size) {
    return pageFiles.call(() => {
      for (let written = 0; written < size;)
        written += pageFiles.forOpen(handle).writeSync(handle, HEAPU8, bytes + written, size - written);
    });
  },
  cornerline_file_flush__deps: ['$pageFiles'],
  cornerline_file_flush: function (handle) {
    return pageFiles.call(() => pageFiles.forOpen(handle).fsyncSync(handle));
  },
  cornerline_file_close__deps: ['$pageFiles'],
  cornerline_file_close: function (handle) {
    pageFiles.locks.delete(handle);
    return pageFiles.call(() => pageFiles.forOpen(handle).closeSync(handle));
  },
  // 1 for a rename that must not replace: a hard link fails when the new name is taken; where
  // links are not made (folders, some filesystems) a look first does, as nothing else renames the
  // game's files.
  cornerline_file_rename__deps: ['$pageFiles'],
  cornerline_file_rename: function (fromText, toText, noReplace) {
    const from = UTF8ToString(fromText);
    const to = UTF8ToString(toText);
    return pageFiles.call(() => {
      const files = pageFiles.for(from);
      if (files !== pageFiles.for(to)) memoryFiles.fail('EXDEV', to);
      if (noReplace) {
        try {
          files.linkSync(from, to);
          return files.unlinkSync(from);
        } catch (error) {
          if (error.code === 'EEXIST' || files.lstatSync(to, { throwIfNoEntry: false })) memoryFiles.fail('EEXIST', to);
        }
      }
      files.renameSync(from, to);
    });
  },
  cornerline_file_remove__deps: ['$pageFiles'],
  cornerline_file_remove: function (pathText) {
    const path = UTF8ToString(pathText);
    return pageFiles.call(() => pageFiles.for(path).unlinkSync(path));
  },
  cornerline_file_make_folder__deps: ['$pageFiles'],
  cornerline_file_make_folder: function (pathText) {
    const path = UTF8ToString(pathText);
    return pageFiles.call(() => pageFiles.for(path).mkdirSync(path, 0o755));
  },
  // 0 nothing there, 1 a regular file, 2 a folder, 3 anything else.
  cornerline_file_kind__deps: ['$pageFiles'],
  cornerline_file_kind: function (pathText) {
    try {
      return ['none', 'file', 'folder', 'other'].indexOf(pageFiles.kind(UTF8ToString(pathText)));
    } catch (error) {
      return 0;
    }
  },
  cornerline_file_flush_folder__deps: ['$pageFiles'],
  cornerline_file_flush_folder: function (pathText) {
    const path = UTF8ToString(pathText);
    const files = pageFiles.for(path);
    const code = pageFiles.call(() => {
      const fd = files.openSync(path, 'r');
      try {
        files.fsyncSync(fd);
      } finally {
        files.closeSync(fd);
      }
    });
    // As on the desktop: a folder that cannot be opened or flushed counts as flushed.
    return code === pageFiles.errnos.ENOENT || code === pageFiles.errnos.ENOTDIR ? code : 0;
  },
  // The names joined by '/', which no name holds, in memory the caller frees; 0 with the errno
  // value in code when the folder cannot be read.
  cornerline_file_list_folder__deps: ['$pageFiles'],
  cornerline_file_list_folder: function (pathText, code) {
    const path = UTF8ToString(pathText);
    let names = [];
    HEAP32[code >> 2] = pageFiles.call(() => (names = pageFiles.for(path).readdirSync(path)));
    return HEAP32[code >> 2] ? 0 : allocateUTF8(names.join('/'));
  },
  // The lock is this program's own: a second lock of the file here is refused while the first is
  // held. Neither node nor a page can lock a file against another program, so two pages, or two
  // bots on one folder, both hold it, as they always have.
  cornerline_file_lock__deps: ['$pageFiles'],
  cornerline_file_lock: function (pathText, handle) {
    const path = UTF8ToString(pathText);
    const absolute = ENVIRONMENT_IS_NODE ? require('path').resolve(path) : memoryFiles.normal(path);
    return pageFiles.call(() => {
      if ([...pageFiles.locks.values()].includes(absolute)) memoryFiles.fail('EWOULDBLOCK', path);
      const fd = pageFiles.for(path).openSync(path, 'a+', 0o644);
      pageFiles.locks.set(fd, absolute);
      HEAP32[handle >> 2] = fd;
    });
  },

  cornerline_process_id: function () {
    return ENVIRONMENT_IS_NODE ? process.pid : 1;
  },
  // A page is the only program there is: any other writer of a file is gone.
  cornerline_process_is_gone: function (id) {
    if (!ENVIRONMENT_IS_NODE) return id !== 1;
    try {
      process.kill(id, 0);
      return false;
    } catch (error) {
      return error.code === 'ESRCH';
    }
  },

  cornerline_saved_folder_hand_over__deps: ['$savedFolder'],
  cornerline_saved_folder_hand_over: function () {
    savedFolder.handOver();
  },
  cornerline_saved_folder_unavailable__deps: ['$savedFolder'],
  cornerline_saved_folder_unavailable: function () {
    return savedFolder.unavailable ? allocateUTF8(savedFolder.unavailable) : 0;
  },
});
