// Plays the web build in headless Chromium, as a phone's player would: the autopilot wins Level1,
// real touch events drive the bus, a reload keeps the progress, and the console stays clean.
//   node play_test.js BUILD_DIR        (scripts/web.sh test)
// COACHLINE_WEB_SHOTS=DIR also saves the main menu and Level1 at 1280x720 and 2400x1080.
"use strict";
const fs = require("fs");
const http = require("http");
const os = require("os");
const path = require("path");
const zlib = require("zlib");
const puppeteer = require("puppeteer-core");

const buildDir = path.resolve(process.argv[2] || "build-web");
const shotsDir = process.env.COACHLINE_WEB_SHOTS || "";
const chromium = process.env.CHROMIUM || "/usr/bin/chromium";
const kMaxTransferBytes = 15 * 1024 * 1024;
const kLevelTimeoutMs = Number(process.env.COACHLINE_WEB_LEVEL_TIMEOUT_MS || 600000);

let failures = 0;
function check(ok, what) {
  console.log(`${ok ? "ok  " : "FAIL"} ${what}`);
  if (!ok) failures++;
}

const kTypes = {
  ".html": "text/html", ".js": "text/javascript", ".wasm": "application/wasm",
  ".data": "application/octet-stream", ".png": "image/png",
};

// The page's files, from build-web only; nothing outside it is served.
function serve(dir) {
  const server = http.createServer((req, res) => {
    const name = decodeURIComponent(new URL(req.url, "http://x").pathname).replace(/^\/+/, "") || "index.html";
    const file = path.join(dir, name);
    if (!file.startsWith(dir + path.sep) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      res.writeHead(404).end();
      return;
    }
    res.writeHead(200, { "Content-Type": kTypes[path.extname(file)] || "application/octet-stream" });
    fs.createReadStream(file).pipe(res);
  });
  return new Promise((resolve) => server.listen(0, "127.0.0.1", () => resolve(server)));
}

function transferSizes(dir) {
  const sizes = {};
  for (const f of ["index.html", "coachline.js", "coachline.wasm", "coachline.data"])
    sizes[f] = zlib.gzipSync(fs.readFileSync(path.join(dir, f)), { level: 9 }).length;
  return sizes;
}

async function launch(profile) {
  return puppeteer.launch({
    executablePath: chromium,
    headless: true,
    userDataDir: profile,
    args: ["--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--no-sandbox",
           "--no-first-run", "--disable-background-timer-throttling", "--mute-audio"],
  });
}

// A tab that records its console; console errors and uncaught exceptions fail the run.
async function openPage(browser, url, viewport, log) {
  const page = await browser.newPage();
  await page.setViewport(viewport);
  page.on("console", (m) => {
    const text = m.text();
    log.lines.push(text);
    if (m.type() === "error") log.errors.push(text);
    for (const w of log.waiters) if (text.includes(w.text)) w.resolve(text);
  });
  page.on("pageerror", (e) => log.errors.push(String(e)));
  const started = Date.now();
  await page.goto(url, { waitUntil: "load" });
  return { page, started };
}

function consoleLine(log, text, timeoutMs) {
  if (log.lines.some((l) => l.includes(text))) return Promise.resolve(true);
  return new Promise((resolve) => {
    // The timer goes once the line is seen, or node would wait it out before exiting.
    const timer = setTimeout(() => resolve(false), timeoutMs);
    const w = { text, resolve: () => (clearTimeout(timer), resolve(true)) };
    log.waiters.push(w);
  });
}

async function probe(page, name) {
  return page.evaluate((n) => {
    if (!window.Module || !Module.calledRun) return { found: false };
    return JSON.parse(Module.ccall("coachline_probe", "string", ["string"], [n]));
  }, name);
}

async function waitShown(page, name, timeoutMs) {
  const until = Date.now() + timeoutMs;
  while (Date.now() < until) {
    const p = await probe(page, name);
    if (p.found && p.shown) return p;
    await new Promise((r) => setTimeout(r, 250));
  }
  return null;
}

// The screenshot's colours, measured in the page: a blank or one-colour picture has almost none.
async function pictureStats(page, png) {
  return page.evaluate(async (b64) => {
    const img = new Image();
    img.src = "data:image/png;base64," + b64;
    await img.decode();
    const c = new OffscreenCanvas(img.width, img.height);
    const g = c.getContext("2d");
    g.drawImage(img, 0, 0);
    const d = g.getImageData(0, 0, img.width, img.height).data;
    const colours = new Set();
    let sum = 0, sum2 = 0, n = 0, loading = 0;
    for (let i = 0; i < d.length; i += 4 * 7) {
      const v = (d[i] + d[i + 1] + d[i + 2]) / 3;
      sum += v; sum2 += v * v; n++;
      colours.add((d[i] >> 4) << 8 | (d[i + 1] >> 4) << 4 | d[i + 2] >> 4);
      if (Math.abs(d[i] - 0x10) < 6 && Math.abs(d[i + 1] - 0x20) < 6 && Math.abs(d[i + 2] - 0x2c) < 6) loading++;
    }
    const mean = sum / n;
    return { colours: colours.size, spread: Math.sqrt(sum2 / n - mean * mean), loadingShare: loading / n };
  }, Buffer.from(png).toString("base64"));
}

// Animation frames over 5 s: the rate the player sees, beside the game's own work per frame.
async function logFrameTime(page, tag) {
  await page.evaluate(() => Module._coachline_frame_ms());
  const fps = await page.evaluate(() => new Promise((resolve) => {
    let n = 0;
    const end = performance.now() + 5000;
    const count = () => (++n, performance.now() < end ? requestAnimationFrame(count) : resolve(n / 5));
    requestAnimationFrame(count);
  }));
  const work = await page.evaluate(() => Module._coachline_frame_ms());
  console.log(`web: Level1 frame ${work.toFixed(1)} ms of game work, ${fps.toFixed(1)} frames/s ` +
    `(${tag}, software WebGL)`);
}

async function shot(page, name) {
  const png = await page.screenshot({ type: "png" });
  if (shotsDir) {
    fs.mkdirSync(shotsDir, { recursive: true });
    fs.writeFileSync(path.join(shotsDir, name), png);
  }
  return png;
}

async function readSettings(page) {
  return page.evaluate(() => {
    try {
      return JSON.parse(new TextDecoder().decode(FS.readFile("/persist/settings.json")));
    } catch (e) {
      return null;
    }
  });
}

const totalLevelsOf = (doc) => (doc && doc.ints ? doc.ints.totalLevels : undefined);

async function main() {
  const sizes = transferSizes(buildDir);
  const total = Object.values(sizes).reduce((a, b) => a + b, 0);
  console.log(`web: transfer ${(total / 1048576).toFixed(2)} MB gzip (` +
    Object.entries(sizes).map(([f, s]) => `${f} ${(s / 1048576).toFixed(2)}`).join(", ") + ")");
  check(total < kMaxTransferBytes, "the page's transfer is under 15 MB compressed");

  const server = await serve(buildDir);
  const base = `http://127.0.0.1:${server.address().port}/`;
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), "coachline-web-"));
  const log = { lines: [], errors: [], waiters: [] };
  let browser = await launch(profile);
  const landscape = { width: 1280, height: 720, deviceScaleFactor: 1, hasTouch: true, isMobile: true, isLandscape: true };
  // Software WebGL fills pixels slowly: the autopilot's whole level is played in a small window,
  // so that the run takes minutes, not a quarter of an hour.
  const small = { ...landscape, width: 480, height: 270 };
  try {
    // 1. The autopilot wins Level1 in the page.
    {
      const { page, started } = await openPage(browser, base + "?scene=Level1&autopilot", small, log);
      const inLevel = await waitShown(page, "HUDCanvas", 120000);
      check(inLevel !== null, "Level1's HUD shows");
      if (inLevel) {
        await new Promise((r) => setTimeout(r, 3000));
        await logFrameTime(page, "480x270");
      }
      const won = await consoleLine(log, "final......", kLevelTimeoutMs);
      console.log(`web: Level1 autopilot run took ${((Date.now() - started) / 1000).toFixed(0)} s`);
      check(won, "the autopilot wins Level1 (\"final......\" on the console)");
      const png = await shot(page, "level1-won-480x270.png");
      const stats = await pictureStats(page, png);
      const loadingHidden = await page.evaluate(() => getComputedStyle(document.getElementById("loading")).display === "none");
      check(loadingHidden && stats.colours > 40 && stats.spread > 8 && stats.loadingShare < 0.5,
        `the screenshot is a picture (${stats.colours} colours, spread ${stats.spread.toFixed(1)}), not the loading screen`);
      // The level pays out a moment after its final line; the save follows at that frame's end.
      const until = Date.now() + 120000;
      while (Date.now() < until && totalLevelsOf(await readSettings(page)) === undefined)
        await new Promise((r) => setTimeout(r, 500));
      await page.evaluate(() => Module.storeSettled());
      const before = totalLevelsOf(await readSettings(page));
      check(before !== undefined, `the win is saved ("totalLevels" = ${before})`);

      // 2. A reload keeps the progress; the main menu comes up.
      log.lines.length = 0;
      const t0 = Date.now();
      await page.goto(base + "?trace", { waitUntil: "load" });
      const menu = await consoleLine(log, "scene: MainMenu active", 120000);
      console.log(`web: load to main menu ${((Date.now() - t0) / 1000).toFixed(2)} s (files cached)`);
      check(menu, "the main menu comes up after a reload");
      const after = totalLevelsOf(await readSettings(page));
      check(before !== undefined && after === before, `a reload keeps "totalLevels" (${before} -> ${after})`);
      await page.close();
    }

    // 3. A browser restart keeps it too; a touch sequence drives the bus.
    await browser.close();
    browser = await launch(profile);
    {
      const { page } = await openPage(browser, base + "?scene=Level1", landscape, log);
      const ok = await waitShown(page, "/HUD/HUDCanvas/ObjectiveDialog/OkButton", 120000);
      check(ok !== null, "Level1's objective dialog shows");
      const saved = totalLevelsOf(await readSettings(page));
      check(saved !== undefined && saved > 1, `a browser restart keeps "totalLevels" (${saved})`);
      if (ok) {
        const [x0, y0, x1, y1] = ok.rect;
        await page.touchscreen.tap((x0 + x1) / 2, (y0 + y1) / 2);
        const pedal = await waitShown(page, "/HUD/HUDCanvas/Accelerator", 20000);
        check(pedal !== null, "the accelerator shows once the dialog is closed");
        if (pedal) {
          await new Promise((r) => setTimeout(r, 2000));  // settled on its wheels
          // Without a finger on the pedal the bus stays put, so what follows is the touch's doing.
          const rest = (await probe(page, "Main Camera")).position;
          await new Promise((r) => setTimeout(r, 3000));
          const still = (await probe(page, "Main Camera")).position;
          const drift = Math.hypot(still[0] - rest[0], still[1] - rest[1], still[2] - rest[2]);
          check(drift < 1, `the bus stands still with no finger on the pedal (drifted ${drift.toFixed(2)})`);
          const [a0, b0, a1, b1] = pedal.rect;
          // Held until the bus has gone a few metres: software WebGL may give only a few frames
          // a second, so a fixed hold could end before the game has seen much of it.
          await page.touchscreen.touchStart((a0 + a1) / 2, (b0 + b1) / 2);
          let dist = 0;
          for (const until = Date.now() + 20000; Date.now() < until && dist <= 5;) {
            await new Promise((r) => setTimeout(r, 500));
            const moved = (await probe(page, "Main Camera")).position;
            dist = Math.hypot(moved[0] - still[0], moved[1] - still[1], moved[2] - still[2]);
          }
          await page.touchscreen.touchEnd();
          check(dist > 5, `holding the accelerator with a finger moves the bus (camera moved ${dist.toFixed(1)} units)`);
        }
      }
      await page.close();
    }

    // 4. Screenshots for the eye: main menu and Level1, desktop and phone landscape.
    if (shotsDir) {
      for (const vp of [{ width: 1280, height: 720 }, { width: 2400, height: 1080 }]) {
        const viewport = { ...landscape, ...vp };
        const tag = `${vp.width}x${vp.height}`;
        log.lines.length = 0;
        const menu = await openPage(browser, base + "?trace", viewport, log);
        await consoleLine(log, "scene: MainMenu active", 120000);
        console.log(`web: load to main menu ${((Date.now() - menu.started) / 1000).toFixed(2)} s (${tag})`);
        await new Promise((r) => setTimeout(r, 4000));
        await shot(menu.page, `main-menu-${tag}.png`);
        await menu.page.close();
        const level = await openPage(browser, base + "?scene=Level1", viewport, log);
        await waitShown(level.page, "/HUD/HUDCanvas/ObjectiveDialog/OkButton", 120000);
        await new Promise((r) => setTimeout(r, 2000));
        await shot(level.page, `level1-${tag}.png`);
        await logFrameTime(level.page, tag);
        await level.page.close();
      }
    }
  } finally {
    await browser.close();
    server.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
  check(log.errors.length === 0, "the console shows no error" +
    (log.errors.length ? ":\n  " + log.errors.slice(0, 10).join("\n  ") : ""));
  if (failures) {
    console.log(`web test: ${failures} check(s) failed`);
    process.exit(1);
  }
  console.log("web test: all checks passed");
  process.exit(0);  // nothing left to wait for, not even the server's idle connections
}

main().catch((e) => {
  console.error(e);
  process.exit(1);
});
