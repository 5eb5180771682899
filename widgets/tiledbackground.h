// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zorbles developers
#pragma once

class QWidget;

// Gives `window` (a window, or the main window's client area) the game's wooden background: its
// colour with the "background" picture (128 x 128 logical pixels) tiled over it from the top-left
// corner.
// The picture is rendered at the window's device pixel ratio each time it is painted, so it
// stays sharp when the window moves to a screen of another ratio.
void tileBackground(QWidget* window);
