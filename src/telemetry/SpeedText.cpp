/*
 * Formats the speed; 100 km/h reads 62 MPH, as the division truncates.
 */
#include "telemetry/SpeedText.h"

#include "parser/TextFormat.h"

SpeedTexts SpeedTextsFor(uint16_t speedKmh, bool unitKmh)
{
    const int value = unitKmh ? speedKmh : speedKmh * 10 / 16;
    return {FormatC("%3d", value), unitKmh ? "Km/h" : "MPH"};
}
