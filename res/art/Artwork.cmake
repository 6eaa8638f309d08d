# The pictures of the skin. Each SVG source under res/art is rasterised at build time, at the
# size its root element gives, into a PNG that the program's resources hold under its number:
#   :/png/<n>.png   PNG images (buttons, pictures, compass frames, logo, window icon 128)
#   :/bmp/<n>.png   bitmaps (158 lock images on magenta, 161 check mark, 189 bar tile)
# Rows: resource prefix, number, source (relative to res/art).
set(VELMOR_ART
  png 128 icon.svg
  png 129 play.svg
  png 132 pause.svg
  png 133 stop.svg
  png 136 faster.svg
  png 137 slower.svg
  png 138 configuration.svg
  png 139 open.svg
  png 140 snapshot.svg
  png 141 save-as.svg
  png 142 delete.svg
  png 143 loop.svg
  png 176 loop-on.svg
  png 145 kml.svg
  png 146 map.svg
  png 147 gsensor.svg
  png 148 unlock.svg
  png 150 gps.svg
  png 151 close.svg
  png 152 maximise.svg
  png 153 minimise.svg
  png 154 about.svg
  png 155 sound-off.svg
  png 156 sound-on.svg
  png 157 logo.svg
  png 177 event-previous.svg
  png 178 event-next.svg
  png 1045 window-small.svg
  png 187 window-medium.svg
  png 188 window-large.svg
  bmp 158 locks.svg
  bmp 161 check.svg
  bmp 189 bar-tile.svg
)
# The eight compass frames 167..174 come from one template: frame k turns north by (k - 1) x 45
# degrees clockwise.
set(VELMOR_COMPASS_TEMPLATE compass.svg.in)
set(VELMOR_COMPASS_FIRST 167)
