// The driver's property sheet as the printer application's settings page:
// `velko server` on a free port with its own state and output folders; the
// printer's web page links to the sheet; Cancel leaves the printer's
// defaults as they were; OK with color mode monochrome and landscape pages
// rewrites defaults.rec, the printer's attributes and the next job sent with
// no options, which prints with the monochrome coder; the sheet opens again over the saved
// record, and SIGTERM ends the server with a sheet open, saving nothing.
"use strict";
const { spawn, execFileSync, spawnSync } = require("child_process");
const fs = require("fs");
const path = require("path");
const { chromium } = require("playwright-core");
const { assert, recordFields, click, tab, failureShot } = require("./harness.js");

const [velko, executablePath, work] = process.argv.slice(2);
const kColorPage = 1;
const kLandscape = 1018;
const kMonochrome = 1055;
const kOk = 1;
const kCancel = 2;

// Starts `velko server`; resolves with the process once it prints its URI.
function startServer(state, out) {
  return new Promise((resolve, reject) => {
    const child = spawn(velko, ["server", "--port", "0", "--state", state, "--output", `file://${out}?ext=vpd`]);
    let stdout = "";
    let stderr = "";
    child.stdout.on("data", (d) => {
      stdout += d;
      const m = stdout.match(/ipp:\/\/127\.0\.0\.1:(\d+)\/ipp\/print/);
      if (m && !child.uri) {
        child.uri = m[0];
        child.port = Number(m[1]);
        resolve(child);
      }
    });
    child.stderr.on("data", (d) => { stderr += d; });
    child.output = () => ({ stdout, stderr });
    child.finished = new Promise((done) => child.on("exit", (code) => done(code)));
    child.on("exit", (code) => { if (!child.uri) reject(new Error("velko server ended with " + code + ": " + stderr)); });
  });
}

// Prints FILE with no job attributes and waits for the job to end.
function printJob(uri, name, file) {
  const test = path.join(work, name + ".test");
  fs.writeFileSync(test, `{
  OPERATION Print-Job
  GROUP operation-attributes-tag
  ATTR charset attributes-charset utf-8
  ATTR naturalLanguage attributes-natural-language en
  ATTR uri printer-uri $uri
  ATTR name requesting-user-name velko-test
  ATTR mimeMediaType document-format application/pdf
  ATTR name job-name ${name}
  FILE $filename
  STATUS successful-ok
}
{
  OPERATION Get-Job-Attributes
  GROUP operation-attributes-tag
  ATTR charset attributes-charset utf-8
  ATTR naturalLanguage attributes-natural-language en
  ATTR uri printer-uri $uri
  ATTR integer job-id $job-id
  STATUS successful-ok
  EXPECT job-state WITH-VALUE 9 REPEAT-NO-MATCH REPEAT-LIMIT 300
  DELAY "0,0.1"
}
`);
  const r = spawnSync("ipptool", ["-t", "-f", file, uri, test], { encoding: "utf8", timeout: 60000 });
  assert.equal(r.status, 0, name + ": the job did not complete:\n" + r.stdout + r.stderr);
}

// The first line velko decode prints for a job file: its sheets and coder.
function decodeSummary(file, name) {
  return execFileSync(velko, ["decode", file, "-o", path.join(work, "decoded_" + name)], { encoding: "utf8" })
      .split("\n")[0];
}

function printerAttribute(uri, name) {
  const r = spawnSync("ipptool", ["-tv", uri, "get-printer-attributes.test"], { encoding: "utf8", timeout: 30000 });
  const m = r.stdout.match(new RegExp(`\\b${name} \\([^)]*\\) = (\\S+)`));
  return m ? m[1] : null;
}

async function openSheet(page) {
  await page.waitForFunction(() => document.body.dataset.ready === "1");
}

// Whether control ID is checked, as the server describes the screen.
async function checked(page, id) {
  return page.evaluate(async (id) => {
    const state = await (await fetch("api/state")).json();
    const find = (c) => c.id === id ? c : (c.children || []).map(find).find(Boolean);
    return find({ children: state.windows }).checked;
  }, id);
}

async function main() {
  fs.rmSync(work, { recursive: true, force: true });
  const state = path.join(work, "state");
  const out = path.join(work, "out");
  fs.mkdirSync(out, { recursive: true });
  const pdf = path.join(work, "red.pdf");
  execFileSync("gs", ["-q", "-dSAFER", "-sDEVICE=pdfwrite", "-o", pdf, "-c",
                      "1 0 0 setrgbcolor 100 100 300 300 rectfill showpage"]);
  const record = path.join(state, "defaults.rec");

  const server = await startServer(state, out);
  const browser = await chromium.launch({ executablePath, args: ["--no-sandbox"] });
  let failed = false;
  try {
    // Before: a job with no options prints in color.
    printJob(server.uri, "before", pdf);
    assert.doesNotMatch(decodeSummary(path.join(out, "before.vpd"), "before"), /mono coder/);
    const original = fs.readFileSync(record);

    const page = await browser.newPage({ viewport: { width: 1100, height: 800 } });
    page.on("pageerror", (e) => { failed = true; console.error("page error: " + e.message); });
    const home = `http://127.0.0.1:${server.port}/`;
    await page.goto(home);
    await page.locator("a", { hasText: "Driver settings" }).first().click();
    await openSheet(page);
    assert.equal(page.url(), `${home}velko/settings/`);

    // Cancel: the printer's defaults stay as they were.
    await tab(page, kColorPage);
    await click(page, kMonochrome);
    await click(page, kCancel);
    await page.locator("#ended[data-outcome=cancel]").waitFor();
    assert.ok(fs.readFileSync(record).equals(original), "Cancel left defaults.rec as it was");
    assert.equal(printerAttribute(server.uri, "print-color-mode-default"), "color");

    // Opened again: OK with landscape and monochrome.
    await page.locator("#reopen").click();
    await openSheet(page);
    await click(page, kLandscape);
    await tab(page, kColorPage);
    assert.equal(await checked(page, kMonochrome), 0, "the new sheet starts from the unchanged defaults");
    await click(page, kMonochrome);
    await page.screenshot({ path: path.join(work, "settings_monochrome.png") });
    await click(page, kOk);
    await page.locator("#ended[data-outcome=ok]").waitFor();
    assert.match(await page.locator("#ended").innerText(), /defaults\.rec/);
    const saved = fs.readFileSync(record);
    assert.equal(recordFields(saved).ColorMode, 3, "defaults.rec holds monochrome");
    assert.equal(recordFields(original).ColorMode, 0);
    assert.deepEqual([original.readInt32LE(36), saved.readInt32LE(36)], [1, 2], "Orientation: portrait, then landscape");
    assert.equal(printerAttribute(server.uri, "print-color-mode-default"), "monochrome");
    assert.equal(printerAttribute(server.uri, "orientation-requested-default"), "landscape");

    // The next job sent with no options prints as the record says.
    printJob(server.uri, "after", pdf);
    assert.match(decodeSummary(path.join(out, "after.vpd"), "after"), /mono coder/);

    // The sheet opens again over the saved defaults; SIGTERM ends the server
    // with it open (and an edit made), saving nothing.
    await page.locator("#reopen").click();
    await openSheet(page);
    await tab(page, kColorPage);
    assert.equal(await checked(page, kMonochrome), 1, "the sheet shows the saved monochrome");
    await click(page, 1052);
    const beforeTerm = fs.readFileSync(record);
    server.kill("SIGTERM");
    assert.equal(await server.finished, 0, "SIGTERM with a sheet open ends the server with status 0");
    assert.ok(fs.readFileSync(record).equals(beforeTerm), "nothing was saved at SIGTERM");
    console.log("settings_page: passed");
  } catch (e) {
    failed = true;
    console.error("settings_page: FAILED: " + (e.stack || e));
    await failureShot(browser, work);
  } finally {
    await browser.close();
    if (server.exitCode === null) server.kill("SIGTERM");
    const code = await server.finished;
    if (failed) {
      const { stdout, stderr } = server.output();
      console.error("velko server exit " + code + "\nstdout: " + stdout + "\nstderr: " + stderr);
    }
  }
  process.exit(failed ? 1 : 0);
}

main();
