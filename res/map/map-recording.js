// The route of a whole recording on a map view: the route coloured by speed (or in one colour),
// the current clip's part drawn stronger over it, and the driven part up to the play time.
// Points arrive as flat arrays [latitude, longitude, speed km/h, starts a segment (0/1), ...]
// so that a 2-hour drive takes a few statements instead of one per fix; a line is never drawn
// across a segment start (a gap in the recording).
var SPEED_STEPS_KMH = [20, 40, 60, 80, 100, 120];
var SPEED_COLOURS = ["#2c7bb6", "#00a6ca", "#00ccbc", "#90eb9d", "#f9d057", "#f29e2e", "#d7191c"];

function speedColour(kmh) {
    var i = 0;
    while (i < SPEED_STEPS_KMH.length && kmh >= SPEED_STEPS_KMH[i])
        i++;
    return SPEED_COLOURS[i];
}

// The speed scale as a small dark strip: one coloured cell per speed step, each titled with its
// range, and the scale's ends in unit ("km/h" or "mph") below.
function speedLegendHtml(scale) {
    var factor = scale.unit === "mph" ? 1 / 1.609344 : 1;
    var last = Math.round(scale.steps[scale.steps.length - 1] * factor);
    var cells = scale.colours.map(function (colour, i) {
        var from = i === 0 ? 0 : Math.round(scale.steps[i - 1] * factor);
        var range = i < scale.steps.length ? from + "\u2013" + Math.round(scale.steps[i] * factor)
                                           : "\u2265 " + from;
        return '<span title="' + range + " " + scale.unit + '" style="display:inline-block;' +
               'width:12px;height:6px;background:' + colour + '"></span>';
    });
    return '<div class="velmor-legend" style="background:rgba(30,30,30,0.75);color:#eee;' +
           'font:10px sans-serif;padding:2px 4px;border-radius:3px;line-height:11px">' +
           '<div>' + cells.join("") + '</div><div style="display:flex;justify-content:space-between">' +
           '<span>0</span><span>' + last + "+ " + scale.unit + '</span></div></div>';
}

function RecordingRoute(view, convert) {
    var points = [];   // [p, speed, startsSegment] with p in the view's datum
    var lines = [];
    var current = [];
    var driven = [];
    var drivenCount = 0;
    var style = { weight: 5, opacity: 0.8 };

    function removeAll(list) {
        list.forEach(function (line) { line.remove(); });
        list.length = 0;
    }

    // Runs of points of one colour within one segment; a run that changes colour ends on the
    // next run's first point, so that the coloured pieces join. All runs of one colour form one
    // line of many parts: a handful of lines draw far quicker than one line per run.
    function drawRoute(bySpeed, singleColour) {
        removeAll(lines);
        var runs = {};
        var order = [];
        var run = [];
        var colour = null;
        function flush() {
            if (run.length < 2)
                return;
            if (!runs[colour]) {
                runs[colour] = [];
                order.push(colour);
            }
            runs[colour].push(run);
        }
        for (var i = 0; i < points.length; i++) {
            var p = points[i][0];
            var c = bySpeed ? speedColour(points[i][1]) : singleColour;
            if (points[i][2] || c !== colour) {
                if (!points[i][2])
                    run.push(p);
                flush();
                run = [];
                colour = c;
            }
            run.push(p);
        }
        flush();
        order.forEach(function (c) {
            lines.push(view.addLine(runs[c], { color: c, weight: style.weight, opacity: style.opacity }));
        });
    }

    // The points first ... end - 1 as lines broken at segment starts.
    function piecesOf(first, end) {
        var pieces = [];
        var piece = [];
        for (var i = Math.max(0, first); i < Math.min(end, points.length); i++) {
            if (points[i][2] && piece.length) {
                pieces.push(piece);
                piece = [];
            }
            piece.push(points[i][0]);
        }
        if (piece.length)
            pieces.push(piece);
        return pieces;
    }

    function drawPieces(list, first, end, lineStyle) {
        removeAll(list);
        piecesOf(first, end).forEach(function (piece) { list.push(view.addLine(piece, lineStyle)); });
    }

    this.clear = function () {
        points = [];
        drivenCount = 0;
        removeAll(lines);
        removeAll(current);
        removeAll(driven);
        view.showLegend(null);
    };
    this.add = function (flat) {
        for (var i = 0; i + 3 < flat.length; i += 4)
            points.push([convert(flat[i], flat[i + 1]), flat[i + 2], flat[i + 3] === 1]);
    };
    // unit: "km/h" or "mph" for the legend's labels.
    this.show = function (bySpeed, fit, unit) {
        drawRoute(bySpeed, "#8833FF");
        view.showLegend(bySpeed ? { steps: SPEED_STEPS_KMH, colours: SPEED_COLOURS, unit: unit } : null);
        if (fit && points.length)
            view.fitPoints(points.map(function (p) { return p[0]; }));
    };
    this.setCurrent = function (first, end) {
        drawPieces(current, first, end, { color: "#ffffff", weight: 8, opacity: 0.55 });
        current.forEach(function (line) { line.toBack(); });
    };
    // The driven part grows by the new points only: a tick usually adds one or none.
    this.setDriven = function (n) {
        n = Math.max(0, Math.min(n, points.length));
        if (n === drivenCount)
            return;
        var last = driven.length ? driven[driven.length - 1] : null;
        if (n > drivenCount && last && !points.slice(drivenCount, n).some(function (p) { return p[2]; })) {
            last.append(points.slice(drivenCount, n).map(function (p) { return p[0]; }));
        } else {
            drawPieces(driven, 0, n, { color: "#55EE55", weight: 3, opacity: 0.9 });
        }
        drivenCount = n;
    };
    // How many points the route holds and in how many drawn pieces (cheap to read back).
    this.size = function () { return { points: points.length, lines: lines.length }; };
    // Plain data for tests and benchmarks; route and driven as [latitude, longitude] lists, in
    // the form the view's own snapshot gives its lines.
    this.snapshot = function () {
        var at = function (p) { return p[0]; };
        return {
            points: points.length,
            lines: lines.length,
            colours: lines.map(function (l) { return l.style.color; }),
            current: current.map(function (l) { return l.length(); }),
            drivenCount: drivenCount,
            drivenLines: driven.length,
            route: points.map(at),
            driven: points.slice(0, drivenCount).map(at)
        };
    };
}

// The symbols of the event kinds, in the order of their numbers: shock, hard braking, hard
// acceleration, locked clip.
var eventSymbols = [
    { text: "!", colour: "#e8262b" },
    { text: "\u25bc", colour: "#f08c00" },
    { text: "\u25b2", colour: "#2a9d3a" },
    { text: "L", colour: "#4361c2" }
];

function eventSymbol(kind) { return eventSymbols[kind] || eventSymbols[0]; }

function eventMarkHtml(kind) {
    var s = eventSymbol(kind);
    return "<div style=\"width:16px;height:16px;border-radius:9px;border:1px solid #fff;" +
        "background:" + s.colour + ";color:#fff;font:bold 10px/16px sans-serif;" +
        "text-align:center\">" + s.text + "</div>";
}

function eventMarkSvg(kind) {
    var s = eventSymbol(kind);
    return "<svg xmlns='http://www.w3.org/2000/svg' width='18' height='18'>" +
        "<circle cx='9' cy='9' r='8' fill='" + s.colour + "' stroke='#fff'/>" +
        "<text x='9' y='13' font-size='10' font-family='sans-serif' font-weight='bold' " +
        "fill='#fff' text-anchor='middle'>" + s.text + "</text></svg>";
}

// The events of the shown recording: flat [latitude, longitude, kind, ...] in WGS-84 with one
// tooltip text per event.
function RecordingEvents(view, convert) {
    var marks = [];
    var kinds = [];
    this.show = function (flat, titles) {
        marks.forEach(function (m) { m.remove(); });
        marks = [];
        kinds = [];
        for (var i = 0; i + 2 < flat.length; i += 3) {
            marks.push(view.addEventMark(convert(flat[i], flat[i + 1]), flat[i + 2], titles[i / 3]));
            kinds.push(flat[i + 2]);
        }
    };
    this.snapshot = function () {
        return marks.map(function (m, i) {
            return { at: m.position(), kind: kinds[i], centre: m.centre() };
        });
    };
}
