// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zorbles developers
#pragma once

#include <algorithm>
#include <vector>

// The sample below which `fraction` of the samples lie (0.5 the median, 0.99 the 99th
// percentile); -1 when there are none.
inline double percentile(std::vector<double> samples, double fraction) {
    if (samples.empty()) {
        return -1;
    }
    std::sort(samples.begin(), samples.end());
    return samples[std::min(samples.size() - 1, size_t(fraction * double(samples.size())))];
}
