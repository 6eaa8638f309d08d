#pragma once

#include <QPalette>

// The viewer's own dark palette. The skinned controls take their 3-D edges, button faces and
// highlights from it, so frames and thumbs belong to the near-black skin; the window can make it
// the application's palette so that Qt's own controls match.
//   Light     outer top-left of a raised edge's inner border, bottom-right of a sunken one
//   Midlight  outer top-left of a raised edge, inner bottom-right of a sunken one
//   Dark      inner bottom-right of a raised edge, outer top-left of a sunken one
//   Shadow    outer bottom-right of a raised edge, inner top-left of a sunken one
//   Button    thumb face; Highlight: pressed thumb
const QPalette& SkinPalette();
