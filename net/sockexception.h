// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zorbles developers
#pragma once

#include <stdexcept>

// Thrown by TSock when it is misused or a name cannot be resolved; what() is a fixed text such
// as "Send - Socket Not Connected" that callers may show or compare.
class ESockException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A host that has no address: thrown by Open for a malformed IPv4 address, and the text of the
// Error info that reports a name the resolver does not know.
inline constexpr auto hostNotFoundText = "Host Lookup - Could Not Find Host Entry";
