/*
 * Opens the shared window without extra conditions, loading its settings once built.
 */
#include "forecast/ui/forecastnormal.h"

ForecastNormal::ForecastNormal(DrawList &list, QWidget *parent)
    : ForecastWindow(Variant::Normal, list, parent)
{
    Form_Load();
}
