#pragma once

#include <QFont>

// The face the form is laid out for: 8 points (11 pixels) of Arial's widths, from the first
// of the faces made to Arial's metrics that the system has (Debian's fonts-liberation2 brings
// Liberation Sans). Where it has none, the system's own sans face, narrowed to about Arial's
// widths so that the captions still fit their controls.
QFont FormFont(const QFont& systemFont);
