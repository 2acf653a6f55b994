// The viewer's player page: Ruffle plays one Flash movie; the program calls
// reelview.load, play, stop, countFrom and zoom, and asks reelview.state()
// ten times a second. Stop and the end halt rest the movie's timeline, as
// Flash's Stop does; Ruffle itself is never suspended.
"use strict";

// Ruffle reads its own files (and the movie) with fetch, which does not
// serve file: addresses; those are read with XMLHttpRequest instead.
(function () {
    const webFetch = window.fetch.bind(window);
    window.fetch = function (input, init) {
        const url = typeof input === "string" ? input : input instanceof URL ? input.href : input.url;
        if (!String(url).startsWith("file:")) {
            return webFetch(input, init);
        }
        return new Promise(function (resolve, reject) {
            const request = new XMLHttpRequest();
            request.open("GET", url);
            request.responseType = "arraybuffer";
            request.onload = function () {
                if (!request.response) {
                    reject(new TypeError("could not read " + url));
                    return;
                }
                const type = String(url).endsWith(".wasm") ? "application/wasm" : "application/octet-stream";
                resolve(new Response(request.response, { status: 200, headers: { "Content-Type": type } }));
            };
            request.onerror = function () {
                reject(new TypeError("could not read " + url));
            };
            request.send();
        });
    };
})();

window.RufflePlayer = window.RufflePlayer || {};
window.RufflePlayer.config = {
    autoplay: "on",
    splashScreen: false,
    unmuteOverlay: "hidden",
    letterbox: "on",
    allowNetworking: "none",
    openUrlMode: "deny",
    allowScriptAccess: false,
    // Ruffle's menu holds the movie's timeline controls (see openTimelineMenu);
    // the child never sees it: right clicks are kept from it below, and a
    // long touch stops opening it once the page has opened it itself.
    contextMenu: "on",
    showSwfDownload: false,
    warnOnUnsupportedContent: false,
    quality: "high",
    scale: "showAll",
    logLevel: "error",
};

window.addEventListener(
    "contextmenu",
    (event) => {
        if (event.isTrusted) {
            event.preventDefault();
            event.stopImmediatePropagation();
        }
    },
    true,
);

const reelview = {
    player: null,
    frames: 0,
    rate: 0,
    countBase: 0, // the frame count when the current run began
    runStart: null, // when the current run began (performance.now()), or null
    timelinePlays: false, // the movie's own timeline, as last read
    error: "",
    zoomPercent: 100,

    // Whether Ruffle runs at all; the page never suspends it, so a movie
    // whose timeline rests still draws, animates and answers the pointer.
    running() {
        try {
            return !!this.player && this.player.ruffle().isPlaying;
        } catch (e) {
            return false;
        }
    },

    // Ruffle's API plays or suspends the whole player only; the movie's
    // timeline is worked through the entries Flash puts first in its menu:
    // "Play" (checked while the timeline plays; pressing it stops or starts
    // the timeline), then "Rewind", "Forward" and "Back". The menu is opened
    // out of sight and closed again before anything is drawn. Gives the Play
    // entry, or null when the movie offers no such entries (a movie of one
    // frame, or one that hid them). The menu is open either way: closeMenu()
    // closes it, and so does pressing an entry, once the entry's action has
    // run (Ruffle runs it a moment later, so the menu must stay till then).
    openTimelineMenu() {
        const menu = this.player && this.player.shadowRoot && this.player.shadowRoot.getElementById("context-menu");
        if (!menu || this.frames < 2 || !this.running()) {
            return null;
        }
        // What a pressed entry left behind goes first.
        this.closeMenu();
        try {
            this.player.dispatchEvent(new MouseEvent("contextmenu", { bubbles: true, cancelable: true }));
            const entries = Array.from(menu.children);
            const entry = (k) => !!entries[k] && entries[k].classList.contains("menu-item");
            const separator = (k) => !!entries[k] && entries[k].classList.contains("menu-separator");
            // Play | Rewind, Forward, Back | ...
            return entry(0) && separator(1) && entry(2) && entry(3) && entry(4) && separator(5) ? entries[0] : null;
        } catch (e) {
            return null;
        }
    },

    // A click elsewhere closes Ruffle's menu.
    closeMenu() {
        document.documentElement.dispatchEvent(new MouseEvent("click"));
    },

    // Whether the timeline plays; null when the movie has no timeline controls.
    readTimeline() {
        const play = this.openTimelineMenu();
        const plays = play ? play.classList.contains("checked") : null;
        this.closeMenu();
        return plays;
    },

    // Starts or stops the timeline; false when the movie has no timeline controls.
    setTimelinePlaying(on) {
        const play = this.openTimelineMenu();
        if (play && play.classList.contains("checked") !== on) {
            play.click();
        } else {
            this.closeMenu();
        }
        if (play) {
            this.timelinePlays = on;
        }
        return !!play;
    },

    frameNow() {
        if (this.frames <= 0 || this.rate <= 0) {
            return 0;
        }
        const run = this.runStart === null ? 0 : ((performance.now() - this.runStart) / 1000) * this.rate;
        return Math.min(this.frames - 1, Math.max(0, Math.floor(this.countBase + run + 1e-6)));
    },

    load(url) {
        try {
            const ruffle = window.RufflePlayer.newest();
            this.player = ruffle.createPlayer();
            document.getElementById("stage").appendChild(this.player);
            this.applyZoom();
            this.player.addEventListener("loadedmetadata", () => {
                const meta = this.player.ruffle().metadata;
                this.frames = Math.max(0, meta.numFrames | 0);
                this.rate = meta.frameRate > 0 ? meta.frameRate : 12;
            });
            this.player.ruffle().load({ url: url }).catch((e) => {
                this.error = String(e);
            });
        } catch (e) {
            this.error = String(e);
        }
    },

    play() {
        if (!this.player || this.frames <= 0) {
            return;
        }
        if (!this.running()) {
            this.player.ruffle().resume();
        }
        this.setTimelinePlaying(true);
        this.keepTime();
    },

    // Stops the movie's timeline, as Flash's Stop does; a movie without one
    // (a single frame) goes on as it is.
    stop() {
        this.setTimelinePlaying(false);
        this.keepTime();
    },

    // The frame count goes on from frame (Ruffle cannot go to a frame).
    countFrom(frame) {
        this.countBase = frame;
        this.runStart = this.runStart === null ? null : performance.now();
    },

    zoom(percent) {
        this.zoomPercent = percent > 0 ? percent : 100;
        this.applyZoom();
    },

    applyZoom() {
        if (this.player) {
            this.player.style.transform = "scale(" + 100 / this.zoomPercent + ")";
        }
    },

    // The frame count runs while Ruffle runs and the timeline plays. A movie
    // of one frame has nothing to count; one that hides its timeline
    // controls is not counted, and rests at its start on the slider.
    keepTime() {
        const counting = this.running() && this.timelinePlays;
        if (counting && this.runStart === null) {
            this.runStart = performance.now();
        } else if (!counting && this.runStart !== null) {
            this.countBase += ((performance.now() - this.runStart) / 1000) * this.rate;
            this.runStart = null;
        }
    },

    // Every 50 ms: the timeline is read, and when the count reaches the
    // next-to-last frame the timeline rests there instead of reaching the
    // last frame and looping; the timeline only, so Play goes on afterwards.
    tick() {
        if (this.frames <= 0) {
            return;
        }
        const plays = this.readTimeline();
        this.timelinePlays = this.frames < 2 || plays === true;
        this.keepTime();
        if (plays === true && this.frameNow() >= this.frames - 2 && this.setTimelinePlaying(false)) {
            this.keepTime();
            this.countFrom(this.frames - 2);
        }
    },

    state() {
        this.keepTime();
        const running = this.running();
        return {
            playing: running && this.timelinePlays,
            running: running,
            frames: this.frames,
            frame: this.frameNow(),
            error: this.error,
        };
    },
};

setInterval(() => reelview.tick(), 50);
