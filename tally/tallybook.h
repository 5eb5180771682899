// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zorbles developers
#pragma once

#include "tally/tallytable.h"

#include <QString>

// The tally kept across runs in "Zorblestally.tld": read when the program starts, with this run's
// counts at zero, and written back when it ends.
class TallyBook {
public:
    static constexpr auto fileName = "Zorblestally.tld";
    // A tally of the most players a table holds takes well under this as text; a file claiming
    // more is not read.
    static constexpr qint64 maxTextBytes = 16 * 1024 * 1024;

    explicit TallyBook(const QString& folder);

    QString path() const { return m_path; }
    TallyTable& table() { return m_table; }
    const TallyTable& table() const { return m_table; }

    // Reads the file when there is one; anything at the path that is not a regular file (a
    // folder, a device, a pipe, a dangling link) counts as none. On an error the tally starts
    // empty (and replaces the file when saved); the error's message is answered, otherwise an
    // empty string.
    QString load();
    // Writes the file anew; the old one is replaced only once the new one is wholly written. A
    // link at the path is replaced by the file, and what it pointed to is never written.
    bool save() const;

private:
    QString m_path;
    TallyTable m_table;
};
