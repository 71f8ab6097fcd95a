// The server against hostile clients: requests naming another host, posts
// from another site or not in JSON, and the token in a later address are
// refused and change nothing; every answer forbids caching, framing and
// referrers; the token moves from the first address into an HttpOnly
// cookie; clients that trickle a request's bytes do not hold up the page's
// requests and are cut off; and an OK whose record cannot be written keeps
// the sheet open with the edits, saying why.
"use strict";
const fs = require("fs");
const net = require("net");
const http = require("http");
const path = require("path");
const { run, assert, recordFields, sheetReference } = require("./harness.js");

const kPaper = 1010;

// One request with exactly the given headers (no Host unless given);
// resolves with the status, headers and body.
function request(port, { method = "GET", target = "/", headers = {}, body } = {}) {
  return new Promise((resolve, reject) => {
    const req = http.request(
        { host: "127.0.0.1", port, method, path: target, headers, setHost: false, agent: false }, (res) => {
          let data = "";
          res.setEncoding("utf8");
          res.on("data", (d) => { data += d; });
          res.on("end", () => resolve({ status: res.statusCode, headers: res.headers, body: data }));
        });
    req.on("error", reject);
    if (body !== undefined) req.write(body);
    req.end();
  });
}

function assertSafetyHeaders(headers, what) {
  assert.equal(headers["cache-control"], "no-store", what);
  assert.equal(headers["referrer-policy"], "no-referrer", what);
  assert.equal(headers["x-frame-options"], "DENY", what);
  assert.match(headers["content-security-policy"], /frame-ancestors 'none'/, what);
}

// A connection that sends a request's first line and then one header byte
// every `every` ms, never finishing; `ended` resolves when the server ends it.
function trickle(port, every) {
  const socket = net.connect(port, "127.0.0.1");
  socket.on("error", () => {});
  socket.ended = new Promise((done) => socket.on("close", done));
  socket.on("connect", () => {
    socket.write(`GET /api/state HTTP/1.1\r\nHost: 127.0.0.1:${port}\r\nX-Slow: `);
    socket.timer = setInterval(() => { if (!socket.destroyed) socket.write("x"); }, every);
  });
  socket.on("close", () => clearInterval(socket.timer));
  return socket;
}

const within = (promise, ms, what) => Promise.race([
  promise, new Promise((_, reject) => setTimeout(() => reject(new Error(what + ": not within " + ms + " ms")), ms))]);

run("server", async (t) => {
  const base = new URL(t.url);
  const token = base.searchParams.get("token");
  const port = Number(base.port);
  const host = `127.0.0.1:${port}`;
  const auth = { Host: host, "X-Velko-Token": token };
  const json = { ...auth, "Content-Type": "application/json" };

  // The page's own address holds no token once loaded, nor do the addresses
  // it uses, and its script cannot read the cookie.
  assert.equal(t.page.url(), `http://${host}/`);
  const addresses = await t.page.evaluate(() =>
    [...document.querySelectorAll("img, script, link")].map((e) => e.src || e.href));
  assert.ok(addresses.length > 3, "the page shows pictures");
  assert.ok(addresses.every((a) => !a.includes(token)), "no address holds the token");
  assert.equal(await t.page.evaluate(() => document.cookie), "", "the cookie is HttpOnly");
  const first = await request(port, { target: `/?token=${token}`, headers: { Host: host } });
  assert.equal(first.status, 303);
  assert.equal(first.headers.location, "/");
  assert.match(first.headers["set-cookie"][0],
               new RegExp(`^velko_${port}=${token}; Path=/; HttpOnly; SameSite=Strict$`));
  const cookie = { Host: host, Cookie: `other=1; velko_${port}=${token}` };
  const page = await request(port, { headers: cookie });
  assert.equal(page.status, 200);
  assert.ok(!page.body.includes(token), "the page does not hold the token");
  assertSafetyHeaders(page.headers, "the page");

  // Hostile requests, each refused before it reaches the sheet. The posts
  // would switch to the options page.
  const before = await request(port, { target: "/api/state", headers: auth });
  assert.equal(before.status, 200);
  assertSafetyHeaders(before.headers, "the state");
  const post = (headers) => ({ method: "POST", target: "/api/action", headers,
                               body: JSON.stringify({ action: "page", index: 2 }) });
  const refusals = [
    ["another host name (a rebound DNS name)", { target: "/api/state", headers: { ...auth, Host: `evil.example:${port}` } }, 421],
    ["localhost instead of the address", { target: "/api/state", headers: { ...auth, Host: `localhost:${port}` } }, 421],
    ["another port", { target: "/api/state", headers: { ...auth, Host: "127.0.0.1:1" } }, 421],
    ["no Host", { target: "/api/state", headers: { "X-Velko-Token": token } }, 421],
    ["a post of another host", post({ ...json, Host: `evil.example:${port}` }), 421],
    ["a post from another site", post({ ...json, Origin: "http://evil.example" }), 403],
    ["a post from another port", post({ ...json, Origin: "http://127.0.0.1:1" }), 403],
    ["a post from an opaque origin", post({ ...json, Origin: "null" }), 403],
    ["a post as text/plain", post({ ...auth, "Content-Type": "text/plain" }), 415],
    ["a post as a form", post({ ...auth, "Content-Type": "application/x-www-form-urlencoded" }), 415],
    ["a post without a type", post(auth), 415],
    ["a post without the token", post({ Host: host, "Content-Type": "application/json" }), 403],
    ["the token in a later address", { target: `/api/state?token=${token}`, headers: { Host: host } }, 403],
    ["the token in a post's address", { ...post({ Host: host, "Content-Type": "application/json" }),
                                        target: `/api/action?token=${token}` }, 403],
    ["a wrong cookie", { target: "/api/state", headers: { Host: host, Cookie: `velko_${port}=0123` } }, 403],
    ["another port's cookie", { target: "/api/state", headers: { Host: host, Cookie: `velko_1=${token}` } }, 403],
  ];
  for (const [what, options, status] of refusals) {
    const r = await request(port, options);
    assert.equal(r.status, status, what + ": " + r.body);
    assert.ok(JSON.parse(r.body).error, what);
    assertSafetyHeaders(r.headers, what);
  }
  const after = await request(port, { target: "/api/state", headers: auth });
  assert.equal(after.body, before.body, "the refused requests changed nothing");
  // The same post from the page's own origin, in JSON, is taken.
  const taken = await request(port, post({ ...json, Origin: `http://${host}` }));
  assert.equal(taken.status, 200, taken.body);
  assert.equal(JSON.parse(taken.body).windows[0].activeTab, 2);
  await t.page.reload();
  await t.page.waitForFunction(() => document.body.dataset.ready === "1");
  await t.tab(0);

  // Clients that trickle their headers: the page's requests are answered at
  // once, and each trickler is cut off when its request's time is up.
  const slow = Array.from({ length: 20 }, () => trickle(port, 300));
  await new Promise((done) => setTimeout(done, 400));
  for (let i = 0; i < 3; ++i) {
    const answered = await within(request(port, { target: "/api/state", headers: auth }), 1000, "a request with the token");
    assert.equal(answered.status, 200);
  }
  await t.selectItem(kPaper, 1);
  await within(Promise.all(slow.map((s) => s.ended)), 9000, "cutting off the trickling clients");

  // OK into a folder that went away: the sheet stays, with the edits, and
  // says why; once the folder is back OK writes the record.
  fs.rmSync(path.dirname(t.save), { recursive: true });
  await t.click(1);
  assert.match(await t.page.locator("#status").innerText(), /(cannot write|cannot create).*the sheet stays open/);
  assert.equal(await t.page.locator("#ended").count(), 0);
  assert.equal(await t.shownTemplate(), 1001);
  assert.equal(await t.page.locator(`.window.target [data-id="${kPaper}"]`).inputValue(), "1", "the edit is kept");
  assert.equal(t.ui.exitCode, null, "the run goes on");
  fs.mkdirSync(path.dirname(t.save));
  await t.click(1);
  await t.page.locator("#ended[data-outcome=ok]").waitFor();
  assert.equal(await t.ui.finished, 0);
  const reference = sheetReference(`select ${kPaper} 1\nok\n`, "server_reference");
  assert.equal(recordFields(fs.readFileSync(t.save)).PaperSize, recordFields(reference).PaperSize,
               "the record holds the edit");
}, { saveIn: "records" });
