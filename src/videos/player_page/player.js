// The viewer's player page: Ruffle plays one Flash movie; the program calls
// reelview.load, play, stop, countFrom and zoom, and asks reelview.state()
// ten times a second.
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
    contextMenu: "off",
    showSwfDownload: false,
    warnOnUnsupportedContent: false,
    quality: "high",
    scale: "showAll",
    logLevel: "error",
};

const reelview = {
    player: null,
    frames: 0,
    rate: 0,
    playedMs: 0, // time played before the current run
    runStart: null, // when the current run began (performance.now()), or null
    error: "",
    zoomPercent: 100,

    frameNow() {
        if (this.frames <= 0 || this.rate <= 0) {
            return 0;
        }
        const ms = this.playedMs + (this.runStart === null ? 0 : performance.now() - this.runStart);
        return Math.min(this.frames - 1, Math.max(0, Math.floor((ms / 1000) * this.rate)));
    },

    isPlaying() {
        try {
            return !!this.player && this.player.ruffle().isPlaying;
        } catch (e) {
            return false;
        }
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
        if (this.player && this.frames > 0) {
            this.player.ruffle().resume();
        }
    },

    stop() {
        if (this.player) {
            this.player.ruffle().suspend();
        }
        this.keepTime();
    },

    // The frame count goes on from frame (Ruffle cannot go to a frame).
    countFrom(frame) {
        if (this.rate > 0) {
            this.playedMs = (frame / this.rate) * 1000;
            this.runStart = this.runStart === null ? null : performance.now();
        }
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

    // Follows Ruffle's playing state with the clock the frame count runs on.
    keepTime() {
        const playing = this.isPlaying();
        if (playing && this.runStart === null) {
            this.runStart = performance.now();
        } else if (!playing && this.runStart !== null) {
            this.playedMs += performance.now() - this.runStart;
            this.runStart = null;
        }
    },

    // Every 50 ms: the movie halts on its next-to-last frame.
    checkEnd() {
        this.keepTime();
        if (this.frames > 0 && this.frameNow() >= this.frames - 1) {
            this.stop();
            this.countFrom(Math.max(0, this.frames - 2));
        }
    },

    state() {
        this.keepTime();
        return { playing: this.isPlaying(), frames: this.frames, frame: this.frameNow(), error: this.error };
    },
};

setInterval(() => reelview.checkEnd(), 50);
