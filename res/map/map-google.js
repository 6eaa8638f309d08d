// The map objects of a page drawn with the Google Maps JavaScript API v3, behind the same
// methods as LeafletMapView.
function GoogleMapView(element, options) {
    var g = google.maps;
    function latLng(p) { return new g.LatLng(p[0], p[1]); }
    function pair(ll) { return [ll.lat(), ll.lng()]; }
    function polyline(style) {
        return new g.Polyline({
            map: map,
            strokeColor: style.color,
            strokeOpacity: style.opacity,
            strokeWeight: style.weight
        });
    }

    var map = new g.Map(element, {
        center: latLng(options.center),
        zoom: options.zoom,
        mapTypeId: g.MapTypeId.ROADMAP
    });
    var marker = new g.Marker({
        position: latLng(options.center),
        map: map,
        draggable: !!options.markerDraggable,
        title: ""
    });
    var route = polyline(options.route);
    var driven = polyline(options.driven);

    var legend = null;

    // A line of several parts (an array of point arrays) is drawn as one polyline per part.
    function LineHandle(points, style) {
        if (points.length && Array.isArray(points[0][0])) {
            var parts = points.map(function (part) { return new LineHandle(part, style); });
            this.style = style;
            this.remove = function () { parts.forEach(function (l) { l.remove(); }); };
            this.append = function (more) { parts[parts.length - 1].append(more); };
            this.toBack = function () { parts.forEach(function (l) { l.toBack(); }); };
            this.length = function () { return parts.reduce(function (n, l) { return n + l.length(); }, 0); };
            return;
        }
        var line = polyline(style);
        points.forEach(function (p) { line.getPath().push(latLng(p)); });
        this.style = style;
        this.remove = function () { line.setMap(null); };
        this.append = function (more) { more.forEach(function (p) { line.getPath().push(latLng(p)); }); };
        this.toBack = function () { line.setOptions({ zIndex: 0 }); };
        this.length = function () { return line.getPath().getLength(); };
    }

    this.addLine = function (points, style) { return new LineHandle(points, style); };
    this.addEventMark = function (p, symbol, title) {
        var mark = new g.Marker({
            position: latLng(p), map: map, title: title, zIndex: 500,
            icon: { url: "data:image/svg+xml;charset=utf-8," + encodeURIComponent(eventMarkSvg(symbol)),
                    anchor: new g.Point(9, 9) }
        });
        return { remove: function () { mark.setMap(null); },
                 position: function () { return pair(mark.getPosition()); },
                 centre: function () { return null; } };
    };
    this.fitPoints = function (points) {
        var bounds = new g.LatLngBounds();
        points.forEach(function (p) { bounds.extend(latLng(p)); });
        map.fitBounds(bounds);
    };
    // The speed scale is drawn by the page's own element over the map.
    this.showLegend = function (scale) {
        if (legend) {
            legend.parentNode.removeChild(legend);
            legend = null;
        }
        if (!scale)
            return;
        legend = document.createElement("div");
        legend.style.cssText = "position:absolute;left:8px;bottom:20px;z-index:1000";
        legend.innerHTML = speedLegendHtml(scale);
        element.appendChild(legend);
    };

    this.setCenter = function (p) { map.setCenter(latLng(p)); };
    this.moveMarker = function (p) {
        marker.setPosition(latLng(p));
        marker.setVisible(true);
    };
    this.hideMarker = function () { marker.setVisible(false); };
    this.routePush = function (p) { route.getPath().push(latLng(p)); };
    this.routeClear = function () { route.getPath().clear(); };
    this.routeAt = function (i) { return pair(route.getPath().getAt(i)); };
    this.routeLength = function () { return route.getPath().getLength(); };
    this.drivenPush = function (p) { driven.getPath().push(latLng(p)); };
    this.drivenClear = function () { driven.getPath().clear(); };
    this.snapshot = function () {
        return {
            engine: "google",
            center: pair(map.getCenter()),
            zoom: map.getZoom(),
            marker: marker.getVisible() ? pair(marker.getPosition()) : null,
            route: route.getPath().getArray().map(pair),
            driven: driven.getPath().getArray().map(pair),
            routeStyle: options.route,
            drivenStyle: options.driven
        };
    };
}
