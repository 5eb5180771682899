// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zorbles developers
#pragma once

#include <QLatin1String>

// Every command word of the protocol. Five words travel in both directions with different
// layouts (chat, action, playASound, startGame, endTurn); the message builders give each
// direction's layout.
namespace Cmd {

// Requests, client to host.
inline constexpr QLatin1String loginInfo{"CMD_logininfo"};
inline constexpr QLatin1String kickHim{"CMD_kickhim"};
inline constexpr QLatin1String justWatch{"CMD_justwatch"};
inline constexpr QLatin1String rollDice{"CMD_rolldice"};
inline constexpr QLatin1String movePiece{"CMD_movepiece"};
inline constexpr QLatin1String undo{"CMD_undo"};

// Both directions.
inline constexpr QLatin1String chat{"CMD_chat"};
inline constexpr QLatin1String action{"CMD_action"};
inline constexpr QLatin1String playASound{"CMD_playasound"};
inline constexpr QLatin1String startGame{"CMD_startgame"};
inline constexpr QLatin1String endTurn{"CMD_endturn"};

// Notices, host to client.
inline constexpr QLatin1String sendLoginInfo{"CMD_sendlogininfo"};
inline constexpr QLatin1String newPlayerInfo{"CMD_newplayerinfo"};
inline constexpr QLatin1String existingPlayers{"CMD_existingplayers"};
inline constexpr QLatin1String haveWrongVersion{"CMD_havewrongversion"};
inline constexpr QLatin1String wrongVersion{"CMD_wrongversion"};
inline constexpr QLatin1String loadStats{"CMD_loadstats"};
inline constexpr QLatin1String full{"CMD_full"};
inline constexpr QLatin1String playerDisconnected{"CMD_playerdisconnected"};
inline constexpr QLatin1String justWatching{"CMD_justwatching"};
inline constexpr QLatin1String startRound{"CMD_startround"};
inline constexpr QLatin1String nextPlayer{"CMD_nextplayer"};
inline constexpr QLatin1String hisDice{"CMD_hisdice"};
inline constexpr QLatin1String moving{"CMD_moving"};
inline constexpr QLatin1String invalid{"CMD_invalid"};
inline constexpr QLatin1String roundWinner{"CMD_roundwinner"};
inline constexpr QLatin1String winner{"CMD_winner"};

} // namespace Cmd
