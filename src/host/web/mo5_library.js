// The page's side of the web platform (src/host/web): the canvas, the message boxes,
// the File button and the drop, the snapshot that the address names, the sound, and
// window.mo5, what the page's tests and figures read. The C++ side calls the mo5_js_
// functions and is called back through its web_ exports.
var LibraryMo5 = {
  $mo5page: {
    created: false,
    stopped: false,
    context: null,    // the canvas's 2D context
    boxes: [],        // the message boxes shown or waiting: {caption, text, fatal}
    audio: null,      // the sound, once opened
    bench: null,      // the result of a ?bench=N run

    element: function (id) { return document.getElementById(id); },

    status: function (text) {
      var line = mo5page.element('status');
      if (line) line.textContent = text;
    },

    // Where a snapshot that reaches the page is written: /snapshots/ and its own name,
    // made safe for a file name.
    snapshotPath: function (name) {
      var base = String(name || '').split('/').pop().replace(/[^A-Za-z0-9._-]/g, '_');
      if (base === '' || base === '.' || base === '..') base = 'snapshot.mr5';
      return '/snapshots/' + base;
    },

    // A snapshot that could not be had is given to the loader by a path with no file:
    // its report is the desktop programs' for a file that cannot be opened.
    missingPath: function (path, problem) {
      console.error('mo5: ' + problem);
      mo5page.status(problem);
      try { FS.unlink(path); } catch (e) {}
      return path;
    },

    writeSnapshot: function (path, bytes) {
      FS.writeFile(path, new Uint8Array(bytes));
      return path;
    },

    readFile: function (file) {
      var path = mo5page.snapshotPath(file.name);
      return file.arrayBuffer().then(function (bytes) {
        return mo5page.writeSnapshot(path, bytes);
      }, function (error) {
        return mo5page.missingPath(path, file.name + ': cannot be read (' + error + ')');
      });
    },

    // Only a snapshot of the page's own site: ?snapshot= names a file beside the page.
    fetchSnapshot: function (name) {
      var url;
      try { url = new URL(name, document.baseURI); } catch (e) { url = null; }
      var path = mo5page.snapshotPath(url ? url.pathname : name);
      if (!url || url.origin !== location.origin)
        return Promise.resolve(mo5page.missingPath(path, name + ': not a file of this site'));
      return fetch(url.href).then(function (response) {
        if (!response.ok)
          return mo5page.missingPath(path, url.href + ': ' + response.status + ' ' + response.statusText);
        return response.arrayBuffer().then(function (bytes) { return mo5page.writeSnapshot(path, bytes); });
      }).catch(function (error) {
        return mo5page.missingPath(path, url.href + ': ' + error);
      });
    },

    callWithPath: function (name, path) {
      if (!mo5page.stopped) ccall(name, null, ['string'], [path]);
    },

    showFirstBox: function () {
      var box = mo5page.boxes[0];
      var dialog = mo5page.element('message');
      console.log(box.caption + ': ' + box.text);
      mo5page.element('message-caption').textContent = box.caption;
      mo5page.element('message-text').textContent = box.text;
      dialog.dataset.kind = box.fatal ? 'fatal' : 'warning';
      dialog.showModal();
      setTimeout(function () { _web_focus_out(); }, 0);
    },

    boxClosed: function () {
      mo5page.boxes.shift();
      if (mo5page.boxes.length > 0)
        mo5page.showFirstBox();
      else
        _web_boxes_dismissed();
    },

    // The sound runs when the C++ side wishes it and a user gesture has allowed it.
    applyAudio: function () {
      var audio = mo5page.audio;
      if (!audio || !audio.gesture) return;
      if (!audio.context) mo5page.startAudioGraph(audio);
      if (!audio.context) return;
      var done = function () {};
      if (audio.wanted) audio.context.resume().catch(done);
      else audio.context.suspend().catch(done);
    },

    // A ScriptProcessor on the page's thread reads the ring straight from the wasm
    // memory, stepping through it at 22050 Hz whatever rate the context has.
    startAudioGraph: function (audio) {
      var AudioContextType = window.AudioContext || window.webkitAudioContext;
      try {
        try { audio.context = new AudioContextType({sampleRate: 22050}); }
        catch (e) { audio.context = new AudioContextType(); }
        audio.node = audio.context.createScriptProcessor(1024, 0, 1);
      } catch (error) {
        console.error('mo5: no sound: ' + error);
        mo5page.status('No sound: ' + error);
        audio.context = null;
        return;
      }
      audio.step = 22050 / audio.context.sampleRate;
      audio.node.onaudioprocess = function (event) {
        var out = event.outputBuffer.getChannelData(0);
        var wrapped = false;
        for (var i = 0; i < out.length; ++i) {
          out[i] = (HEAPU8[audio.ring + audio.position] - 128) / 128;
          audio.fraction += audio.step;
          while (audio.fraction >= 1) {
            audio.fraction -= 1;
            if (++audio.position === audio.size) {
              audio.position = 0;
              wrapped = true;
            }
          }
        }
        if (wrapped) {
          ++audio.passes;
          _web_audio_pass_done();
        }
      };
      audio.node.connect(audio.context.destination);
    },

    firstGesture: function () {
      var audio = mo5page.audio;
      window.removeEventListener('keydown', mo5page.firstGesture, true);
      window.removeEventListener('mousedown', mo5page.firstGesture, true);
      window.removeEventListener('touchstart', mo5page.firstGesture, true);
      var hint = mo5page.element('sound-hint');
      if (hint) hint.hidden = true;
      if (!audio) return;
      audio.gesture = true;
      mo5page.applyAudio();
    },
  },

  mo5_js_create_page__deps: ['$mo5page', '$FS'],
  mo5_js_create_page: function (width, height, title) {
    var canvas = mo5page.element('screen');
    if (!canvas || !canvas.getContext) return 0;
    canvas.width = width;
    canvas.height = height;
    canvas.style.width = width + 'px';
    canvas.style.height = height + 'px';
    mo5page.context = canvas.getContext('2d', {alpha: false});
    document.title = UTF8ToString(title);
    try { FS.mkdir('/snapshots'); } catch (e) {}

    mo5page.element('message').addEventListener('close', mo5page.boxClosed);

    var button = mo5page.element('file-button');
    var input = mo5page.element('file-input');
    button.addEventListener('click', function () {
      if (mo5page.stopped) return;
      button.blur();  // Space and Enter are the machine's keys, not the button's
      _web_file_picker_opened();
      input.click();
    });
    input.addEventListener('change', function () {
      var file = input.files && input.files[0];
      input.value = '';  // the same file chosen again is a change too
      if (!file) {
        _web_file_picked(0);
        return;
      }
      mo5page.readFile(file).then(function (path) { mo5page.callWithPath('web_file_picked', path); });
    });
    input.addEventListener('cancel', function () { _web_file_picked(0); });

    document.addEventListener('dragover', function (event) {
      event.preventDefault();
      if (event.dataTransfer) event.dataTransfer.dropEffect = mo5page.stopped ? 'none' : 'copy';
    });
    document.addEventListener('drop', function (event) {
      event.preventDefault();
      var files = event.dataTransfer ? event.dataTransfer.files : null;
      if (mo5page.stopped || mo5page.boxes.length > 0 || !files || files.length === 0) return;
      mo5page.readFile(files[0]).then(function (path) { mo5page.callWithPath('web_open_file', path); });
    });

    window.mo5 = {
      machine: function () { return mo5page.stopped ? 'stopped' : 'running'; },
      framesRun: function () { return _web_frames_run() >>> 0; },
      frameStart: function (n) { return _web_frame_start(n); },
      firstMachineFrame: function () { return _web_first_machine_frame(); },
      firstMachinePicture: function () { return _web_first_machine_picture(); },
      audioPasses: function () { return mo5page.audio ? mo5page.audio.passes : 0; },
      bench: function () { return mo5page.bench; },
    };
    mo5page.created = true;
    return 1;
  },

  mo5_js_put_image__deps: ['$mo5page'],
  mo5_js_put_image: function (rgba, width, height) {
    var pixels = new Uint8ClampedArray(HEAPU8.buffer, rgba, width * height * 4);
    mo5page.context.putImageData(new ImageData(pixels, width, height), 0, 0);
  },

  mo5_js_show_box__deps: ['$mo5page'],
  mo5_js_show_box: function (caption, text, fatal) {
    mo5page.boxes.push({caption: UTF8ToString(caption), text: UTF8ToString(text), fatal: !!fatal});
    if (mo5page.boxes.length === 1) mo5page.showFirstBox();
  },

  mo5_js_box_shown__deps: ['$mo5page'],
  mo5_js_box_shown: function () { return mo5page.boxes.length > 0 ? 1 : 0; },

  mo5_js_show_stopped__deps: ['$mo5page'],
  mo5_js_show_stopped: function () {
    mo5page.stopped = true;
    document.body.dataset.machine = 'stopped';
    mo5page.element('file-button').disabled = true;
    mo5page.element('file-input').disabled = true;
    mo5page.status('The machine has stopped. Reload the page to start it again.');
  },

  // ?snapshot=URL (default demo.mr5) is loaded as a snapshot named on the desktop
  // program's command line; ?bench=N then runs N frames flat out and shows the rate.
  mo5_js_start_page__deps: ['$mo5page'],
  mo5_js_start_page: function () {
    if (!mo5page.created) return;
    var query = new URLSearchParams(location.search);
    var bench = 0;
    if (query.has('bench')) {
      var text = query.get('bench');
      if (/^[0-9]{1,10}$/.test(text) && +text >= 1 && +text <= 4294967295)
        bench = +text;
      else
        mo5page.status('?bench=' + text + ': not a number of frames (1 to 4294967295); the frames stay paced');
    }
    var name = query.get('snapshot') || 'demo.mr5';
    mo5page.fetchSnapshot(name).then(function (path) {
      mo5page.callWithPath('web_open_file', path);
      if (bench > 0 && !mo5page.stopped) _web_run_bench(bench);
    });
  },

  mo5_js_open_audio__deps: ['$mo5page'],
  mo5_js_open_audio: function (ring, size) {
    if (!(window.AudioContext || window.webkitAudioContext)) return 0;
    mo5page.audio = {
      ring: ring, size: size, position: 0, fraction: 0, step: 1,
      context: null, node: null, wanted: false, gesture: false, passes: 0,
    };
    var hint = mo5page.element('sound-hint');
    if (hint) hint.hidden = false;
    window.addEventListener('keydown', mo5page.firstGesture, true);
    window.addEventListener('mousedown', mo5page.firstGesture, true);
    window.addEventListener('touchstart', mo5page.firstGesture, true);
    return 1;
  },

  mo5_js_run_audio__deps: ['$mo5page'],
  mo5_js_run_audio: function (run) {
    if (!mo5page.audio) return;
    mo5page.audio.wanted = !!run;
    mo5page.applyAudio();
  },

  mo5_js_close_audio__deps: ['$mo5page'],
  mo5_js_close_audio: function () {
    var audio = mo5page.audio;
    mo5page.audio = null;
    var hint = mo5page.element('sound-hint');
    if (hint) hint.hidden = true;
    if (!audio || !audio.context) return;
    audio.node.onaudioprocess = null;
    audio.node.disconnect();
    audio.context.close().catch(function () {});
  },

  mo5_js_bench_done__deps: ['$mo5page'],
  mo5_js_bench_done: function (frames, seconds, instructions) {
    frames = frames >>> 0;
    var divisor = seconds > 1e-9 ? seconds : 1e-9;
    mo5page.bench = {
      frames: frames, seconds: seconds, instructions: instructions,
      framesPerSecond: frames / divisor, instructionsPerSecond: instructions / divisor,
    };
    var line = 'bench: ' + frames + ' frames in ' + seconds.toFixed(3) + ' s, ' +
      Math.round(frames / divisor) + ' frames per second, ' +
      Math.round(instructions / divisor) + ' instructions per second';
    console.log(line);
    mo5page.status(line);
  },
};

mergeInto(LibraryManager.library, LibraryMo5);
