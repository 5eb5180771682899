// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zorbles developers
#include "server/chatbudget.h"

#include <utility>

ChatBudget::ChatBudget(Clock clock) : m_clock(std::move(clock)) {}

ChatBudget::Verdict ChatBudget::spend(int number, qint64 bytes) {
    // A number outside the ten accounts (0 to 9) is dropped without touching any account.
    if (number < 0 || number >= int(m_accounts.size())) {
        return Verdict::Drop;
    }
    Account& account = m_accounts[number];
    const qint64 now = m_clock();
    // Spends that have left the window are expired first: with windowMs at 10000, one made at 2000
    // stops counting at 12000.
    while (!account.spent.isEmpty() && now - account.spent.first().at >= windowMs) {
        account.total -= account.spent.takeFirst().bytes;
    }
    if (account.total + bytes > budgetBytes) {
        // told stays set until a spend fits again, so a burst over budget yields one DropAndTell
        // and then only Drop.
        if (account.told) {
            return Verdict::Drop;
        }
        account.told = true;
        return Verdict::DropAndTell;
    }
    account.spent.append({now, bytes});
    account.total += bytes;
    account.told = false;
    return Verdict::Relay;
}

void ChatBudget::reset(int number) {
    if (number >= 0 && number < int(m_accounts.size())) {
        m_accounts[number] = Account{};
    }
}
