#pragma once

#include <QCursor>

// The pointing-hand pointer of the kit: a 32 x 32 picture whose fingertip,
// the hot spot, is at (5, 0).
const QCursor& HandCursor();
