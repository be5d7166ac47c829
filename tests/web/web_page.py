"""The web page as its tests and figures see it: a site of the page's files and the
test snapshots served by scripts/serve-web, headless Chromium on it through
chromium-driver, and the page's canvas, dialog and window.mo5 read from inside."""

import base64
import os
import shutil
import struct
import zlib

import webdriver

# The page's files, from the web build.
PAGE_FILES = ["index.html", "mo5.js", "mo5.wasm", "demo.mr5"]

# The MO5 picture on the canvas: each pixel of the 336 x 216 frame a 2 x 2 block, the
# 320 x 200 screen inside an 8-pixel border.
ZOOM = 2
BORDER = 8


def canvas_point(screen_x, screen_y):
    """The canvas pixel at the middle of an MO5 screen pixel's block."""
    return (BORDER + screen_x) * ZOOM + 1, (BORDER + screen_y) * ZOOM + 1


def make_site(site_dir, web_build, snapshots):
    """A folder served as the site: the page's files and the snapshots, linked."""
    os.makedirs(site_dir, exist_ok=True)
    sources = [os.path.join(web_build, name) for name in PAGE_FILES] + list(snapshots)
    for source in sources:
        if not os.path.isfile(source):
            raise FileNotFoundError("%s: missing (make web and the native build make it)" % source)
        target = os.path.join(site_dir, os.path.basename(source))
        if not os.path.lexists(target):
            os.symlink(os.path.abspath(source), target)


def read_png_rgb(path):
    """(width, height, rows of RGB bytes) of an 8-bit RGB or RGBA PNG without interlace."""
    with open(path, "rb") as png:
        data = png.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError("%s: not a PNG file" % path)
    position, chunks, header = 8, [], None
    while position < len(data):
        length, kind = struct.unpack(">I4s", data[position:position + 8])
        body = data[position + 8:position + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            chunks.append(body)
        position += 12 + length
    width, height, depth, colour_type, _, _, interlace = header
    if depth != 8 or colour_type not in (2, 6) or interlace != 0:
        raise ValueError("%s: only 8-bit RGB or RGBA PNG without interlace is read" % path)
    channels = 3 if colour_type == 2 else 4
    raw = zlib.decompress(b"".join(chunks))
    stride = width * channels
    rows, previous = [], bytearray(stride)
    for y in range(height):
        start = y * (stride + 1)
        kind, line = raw[start], bytearray(raw[start + 1:start + 1 + stride])
        for i in range(stride):
            left = line[i - channels] if i >= channels else 0
            up = previous[i]
            up_left = previous[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + left) & 0xFF
            elif kind == 2:
                line[i] = (line[i] + up) & 0xFF
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 0xFF
            elif kind == 4:
                p = left + up - up_left
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - up_left)
                predictor = left if pa <= pb and pa <= pc else (up if pb <= pc else up_left)
                line[i] = (line[i] + predictor) & 0xFF
        previous = line
        rows.append(bytes(line[i] for i in range(stride) if i % channels < 3))
    return width, height, rows


class Page:
    """One headless Chromium on the site."""

    def __init__(self, work_dir, serve_web, site_dir):
        self.work_dir = work_dir
        self.server, self.base = webdriver.start_site_server(serve_web, site_dir, work_dir)
        try:
            self.driver = webdriver.WebDriver(work_dir)
        except Exception:
            self.server.stop()
            raise

    def close(self):
        self.driver.quit()
        self.server.stop()

    def keep_artefacts(self, name):
        """What the page showed and said, beside the case's other logs."""
        try:
            with open(os.path.join(self.work_dir, name + ".png"), "wb") as shot:
                shot.write(self.driver.screenshot_png())
            with open(os.path.join(self.work_dir, "console.log"), "w") as log:
                log.write(self.driver.browser_log())
        except (webdriver.WebDriverError, OSError):
            pass

    # --- the page ----------------------------------------------------------------------

    def open(self, query=""):
        self.driver.get(self.base + "index.html" + query)
        webdriver.wait_for(lambda: self.js("return !!window.mo5"), 20, "the page's program to start")

    def js(self, body, *arguments):
        return self.driver.execute(body, *arguments)

    def frames_run(self):
        return self.js("return mo5.framesRun()")

    def clock_ms(self):
        return self.js("return performance.now()")

    def wait_page_time(self, milliseconds):
        """Waits until the page's own clock has moved on by `milliseconds`: for what must
        not happen, after a sign that it would have by then."""
        start = self.clock_ms()
        webdriver.wait_for(lambda: self.clock_ms() - start >= milliseconds, 10 + milliseconds / 1000,
                           "the page's clock to advance %d ms" % milliseconds)

    def box(self):
        """The message box shown, as (caption, text), or None."""
        return self.js("""
            const dialog = document.getElementById('message');
            if (!dialog.open) return null;
            return [document.getElementById('message-caption').textContent,
                    document.getElementById('message-text').textContent];""")

    def wait_running(self):
        webdriver.wait_for(lambda: self.js("return mo5.firstMachineFrame() >= 0"), 20,
                           "the first frame of the loaded snapshot")

    # --- the canvas --------------------------------------------------------------------

    def region(self, x, y, width, height):
        """The canvas's RGBA bytes of a rectangle."""
        encoded = self.js("""
            const [x, y, width, height] = arguments;
            const canvas = document.getElementById('screen');
            const data = canvas.getContext('2d').getImageData(x, y, width, height).data;
            let text = '';
            for (let i = 0; i < data.length; i += 0x8000)
              text += String.fromCharCode.apply(null, data.subarray(i, i + 0x8000));
            return btoa(text);""", x, y, width, height)
        return base64.b64decode(encoded)

    def canvas_size(self):
        return tuple(self.js("const c = document.getElementById('screen'); return [c.width, c.height];"))

    def canvas_rgb_rows(self):
        width, height = self.canvas_size()
        rgba = self.region(0, 0, width, height)
        return width, height, [bytes(b for i, b in enumerate(rgba[y * width * 4:(y + 1) * width * 4]) if i % 4 < 3)
                               for y in range(height)]

    def band_colour(self, first_row):
        """The one colour (0xRRGGBB) of a ten-row band of the probes (tests/gui/programs),
        or None when the band is not of one colour."""
        colour = self.js("""
            const [top] = arguments;
            const data = document.getElementById('screen').getContext('2d')
                .getImageData(16, top, 640, 20).data;
            for (let i = 4; i < data.length; i += 4)
              if (data[i] !== data[0] || data[i + 1] !== data[1] || data[i + 2] !== data[2]) return null;
            return (data[0] << 16) | (data[1] << 8) | data[2];""", (BORDER + first_row) * ZOOM)
        return colour

    def wait_band(self, first_row, colour, what, timeout=10):
        def seen():
            band = self.band_colour(first_row)
            return "%s: band at row %d is %s, not %06x" % (
                what, first_row, "of mixed colours" if band is None else "%06x" % band, colour)
        webdriver.wait_for(lambda: self.band_colour(first_row) == colour, timeout, seen)

    # --- input ---------------------------------------------------------------------------

    def canvas_origin(self):
        rect = self.js("const r = document.getElementById('screen').getBoundingClientRect();"
                       "return [r.left, r.top];")
        return rect[0], rect[1]

    def move_to_canvas(self, x, y):
        left, top = self.canvas_origin()
        self.driver.pointer({"type": "pointerMove", "duration": 0, "origin": "viewport",
                             "x": int(left + x), "y": int(top + y)})

    def button(self, down):
        self.driver.pointer({"type": "pointerDown" if down else "pointerUp", "button": 0})

    def key(self, value, down):
        self.driver.keys({"type": "keyDown" if down else "keyUp", "value": value})


def reset_dir(path):
    shutil.rmtree(path, ignore_errors=True)
    os.makedirs(path)
