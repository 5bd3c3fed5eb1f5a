/*
 * Builds the plain window variant, adding no rule of its own.
 */
#include "forecast/forecastnormal.h"

ForecastNormal::ForecastNormal(MainForm *owner)
    : ForecastWindow(Variant::Normal, owner)
{
    Form_Load();
}
