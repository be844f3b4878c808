// The browser's save: IndexedDB database "hatchline", read whole before the game starts (the
// game reads its save synchronously), written one transaction per handed-over batch.
//   files: name -> {app, schema}   the marker of a save, as a file's header would be
//   kv:    [name, key] -> {t, v}   t: 1 int, 2 float, 3 string
// Transactions are strict, so a commit is on disk once it completes.
Module['hlSave'] = (function () {
  const self = {
    db: null,
    error: '',   // why the database could not be opened; the session then runs unsaved
    files: new Map(),   // name -> {meta, records: Map(key -> raw value)}
    pending: 0,  // transactions issued and not yet complete
    failures: [],
    failing: false,
    resync: new Set(), // saves whose last write failed: the next one rewrites them whole
  };

  function file(name) {
    let f = self.files.get(name);
    if (!f) {
      f = { meta: undefined, records: new Map() };
      self.files.set(name, f);
    }
    return f;
  }

  function describe(e) {
    return e && e.message ? e.message : String(e);
  }

  self.load = function (done) {
    let req;
    try {
      req = indexedDB.open('hatchline', 1);
    } catch (e) {
      self.error = 'IndexedDB is not available (' + describe(e) + ')';
      return done();
    }
    req.onupgradeneeded = function () {
      req.result.createObjectStore('files');
      req.result.createObjectStore('kv');
    };
    req.onblocked = function () {
      self.error = 'the save is held by an older page in another tab';
    };
    req.onerror = function () {
      self.error = 'IndexedDB would not open (' + describe(req.error) + ')';
      done();
    };
    req.onsuccess = function () {
      self.db = req.result;
      const tx = self.db.transaction(['files', 'kv'], 'readonly');
      const parts = {};
      const want = [['files', 'getAllKeys'], ['files', 'getAll'], ['kv', 'getAllKeys'], ['kv', 'getAll']];
      want.forEach(function (w) {
        tx.objectStore(w[0])[w[1]]().onsuccess = function (ev) { parts[w.join('.')] = ev.target.result; };
      });
      tx.oncomplete = function () {
        parts['files.getAllKeys'].forEach(function (name, i) {
          if (typeof name === 'string') file(name).meta = parts['files.getAll'][i];
        });
        parts['kv.getAllKeys'].forEach(function (key, i) {
          // A key of another shape belongs to no save of ours.
          if (Array.isArray(key) && key.length === 2 && typeof key[0] === 'string' &&
              typeof key[1] === 'string')
            file(key[0]).records.set(key[1], parts['kv.getAll'][i]);
        });
        done();
      };
      tx.onerror = tx.onabort = function () {
        self.error = 'the save could not be read (' + describe(tx.error) + ')';
        self.db = null;
        done();
      };
    };
  };

  // What openFile reads: the marker and the records of `name`, sorted by key.
  self.view = function (name) {
    const f = self.files.get(name);
    if (!f) return { meta: undefined, records: [] };
    const keys = Array.from(f.records.keys()).sort();
    return { meta: f.meta, records: keys.map(function (k) { return [k, f.records.get(k)]; }) };
  };

  function transaction(name, stores, work) {
    if (!self.db) return false;
    let tx;
    try {
      tx = self.db.transaction(stores, 'readwrite', { durability: 'strict' });
      work(tx);
    } catch (e) {
      self.fail(name, describe(e));
      return false;
    }
    ++self.pending;
    tx.oncomplete = function () {
      --self.pending;
      if (self.failing) {
        self.failing = false;
        self.failures.push('store: writing the save works again');
      }
    };
    tx.onerror = tx.onabort = function () {
      --self.pending;
      self.fail(name, describe(tx.error));
    };
    return true;
  }

  self.fail = function (name, what) {
    self.resync.add(name);
    if (!self.failing) self.failures.push('store: the save could not be written (' + what + ')');
    self.failing = true;
  };

  // A new save: its marker.
  self.create = function (name, app, schema) {
    const meta = { app: app, schema: schema };
    file(name).meta = meta;
    return transaction(name, ['files'], function (tx) { tx.objectStore('files').put(meta, name); });
  };

  // Moves the marker and every record of `from` to `to` in one transaction, untouched.
  self.moveAside = function (from, to) {
    const f = self.files.get(from);
    if (!f || self.files.has(to)) return false;
    const ok = transaction(from, ['files', 'kv'], function (tx) {
      const files = tx.objectStore('files');
      const kv = tx.objectStore('kv');
      if (f.meta !== undefined) files.put(f.meta, to);
      files.delete(from);
      f.records.forEach(function (v, k) { kv.put(v, [to, k]); });
      kv.delete(IDBKeyRange.bound([from, ''], [from, []]));
    });
    if (ok) {
      self.files.delete(from);
      self.files.set(to, f);
    }
    return ok;
  };

  self.has = function (name) { return self.files.has(name); };

  // One batch: [wipe, [[key, erase, t, v], ...]], applied in order.
  self.commit = function (name, wipe, ops) {
    const f = file(name);
    if (wipe) f.records.clear();
    ops.forEach(function (op) {
      if (op[1]) f.records.delete(op[0]);
      else f.records.set(op[0], { t: op[2], v: op[3] });
    });
    if (self.resync.delete(name)) {
      return transaction(name, ['files', 'kv'], function (tx) {
        const kv = tx.objectStore('kv');
        if (f.meta !== undefined) tx.objectStore('files').put(f.meta, name);
        kv.delete(IDBKeyRange.bound([name, ''], [name, []]));
        f.records.forEach(function (v, k) { kv.put(v, [name, k]); });
      });
    }
    return transaction(name, ['kv'], function (tx) {
      const kv = tx.objectStore('kv');
      if (wipe) kv.delete(IDBKeyRange.bound([name, ''], [name, []]));
      ops.forEach(function (op) {
        if (op[1]) kv.delete([name, op[0]]);
        else kv.put({ t: op[2], v: op[3] }, [name, op[0]]);
      });
    });
  };

  self.takeFailures = function () {
    const out = self.failures;
    self.failures = [];
    return out;
  };

  return self;
})();

Module['preRun'] = [].concat(Module['preRun'] || [], [function () {
  addRunDependency('hl-save');
  Module['hlSave'].load(function () { removeRunDependency('hl-save'); });
}]);
