#pragma once

#include <QString>

// What a clerk wants to know of a print under way: how long the rest will
// take, in minutes, from the pace so far; not a rate of cards a second.
// "Starting…" before the first card, "Sending the print job…" once every
// card is drawn.
QString timeLeftText(qint64 done, qint64 total, double elapsedSeconds);
