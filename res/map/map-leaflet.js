// The map objects of a page (one marker, the route polyline and the driven polyline) drawn with
// Leaflet. Points are [latitude, longitude] in the datum of the tile source.
function LeafletMapView(element, options) {
    var map = L.map(element, {
        center: options.center,
        zoom: options.zoom,
        scrollWheelZoom: true,
        keyboard: true
    });
    var tiles = options.tiles || {};
    if (tiles.url)
        L.tileLayer(tiles.url, { attribution: tiles.attribution || "", maxZoom: 18 }).addTo(map);

    var marker = L.marker(options.center, { draggable: !!options.markerDraggable, title: "" });
    var markerShown = !!options.markerShown;
    if (markerShown)
        marker.addTo(map);
    var route = L.polyline([], options.route).addTo(map);
    var driven = L.polyline([], options.driven).addTo(map);

    // Leaflet redraws a whole polyline for every point added; a route arrives as thousands of
    // statements in one go, so points are appended at once and the line redrawn once after.
    function append(line, p) {
        line.getLatLngs().push(L.latLng(p));
        if (line.redrawPending)
            return;
        line.redrawPending = true;
        setTimeout(function () {
            line.redrawPending = false;
            line.setLatLngs(line.getLatLngs());
        }, 0);
    }

    // Lines of the recording's route: drawn on one canvas, which keeps tens of thousands of
    // points quick to draw and to pan.
    var canvas = L.canvas({ padding: 0.5 });
    var legend = null;

    function LineHandle(points, style) {
        var line = L.polyline(points, {
            color: style.color, weight: style.weight, opacity: style.opacity,
            renderer: canvas, interactive: false
        }).addTo(map);
        this.style = style;
        this.remove = function () { line.remove(); };
        this.append = function (more) {
            more.forEach(function (p) { line.getLatLngs().push(L.latLng(p)); });
            line.setLatLngs(line.getLatLngs());
        };
        this.toBack = function () { line.bringToBack(); };
        // Points of a plain line, or parts of a line of several parts.
        this.length = function () { return line.getLatLngs().length; };
    }

    this.addLine = function (points, style) { return new LineHandle(points, style); };
    // A small symbol at p with a tooltip; the handle removes it.
    this.addEventMark = function (p, symbol, title) {
        var mark = L.marker(p, {
            icon: L.divIcon({ className: "", html: eventMarkHtml(symbol), iconSize: [18, 18],
                              iconAnchor: [9, 9] }),
            title: title, keyboard: false, zIndexOffset: 500
        }).addTo(map);
        return {
            remove: function () { mark.remove(); },
            position: function () { var q = mark.getLatLng(); return [q.lat, q.lng]; },
            // The symbol's centre in the page's pixels (tests look for it on the screen).
            centre: function () {
                var r = mark.getElement().getBoundingClientRect();
                return [r.left + r.width / 2, r.top + r.height / 2];
            }
        };
    };
    this.fitPoints = function (points) {
        map.fitBounds(L.latLngBounds(points), { padding: [12, 12], animate: false, maxZoom: 17 });
    };
    this.showLegend = function (scale) {
        if (legend) {
            legend.remove();
            legend = null;
        }
        if (!scale)
            return;
        legend = L.control({ position: "bottomleft" });
        legend.onAdd = function () {
            var div = L.DomUtil.create("div");
            div.innerHTML = speedLegendHtml(scale);
            return div;
        };
        legend.addTo(map);
    };

    function latLngs(line) {
        return line.getLatLngs().map(function (p) { return [p.lat, p.lng]; });
    }

    this.setCenter = function (p) { map.setView(p, map.getZoom(), { animate: false }); };
    this.moveMarker = function (p) {
        marker.setLatLng(p);
        if (!markerShown) {
            marker.addTo(map);
            markerShown = true;
        }
    };
    this.hideMarker = function () {
        if (markerShown)
            marker.remove();
        markerShown = false;
    };
    this.routePush = function (p) { append(route, p); };
    this.routeClear = function () { route.setLatLngs([]); };
    this.routeAt = function (i) { var p = route.getLatLngs()[i]; return [p.lat, p.lng]; };
    this.routeLength = function () { return route.getLatLngs().length; };
    this.drivenPush = function (p) { append(driven, p); };
    this.drivenClear = function () { driven.setLatLngs([]); };
    // Plain data for whoever needs to read the map state back (tests, benchmarks).
    this.snapshot = function () {
        var c = map.getCenter();
        var m = marker.getLatLng();
        return {
            engine: "leaflet",
            center: [c.lat, c.lng],
            zoom: map.getZoom(),
            marker: markerShown ? [m.lat, m.lng] : null,
            route: latLngs(route),
            driven: latLngs(driven),
            legend: legend !== null,
            routeStyle: route.options,
            drivenStyle: driven.options,
            tiles: tiles
        };
    };
}
