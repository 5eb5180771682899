# What the game is, said once for the package, the AppStream metadata and the manual page: a
# summary that completes "zorbles -", and the description's paragraphs, each on one line.
set(ZORBLES_SUMMARY "dice game for two with a chat beside the board")
set(ZORBLES_DESCRIPTION_PARAGRAPHS
  "Each seat owns a row of ten numbered zorbles. Throw two dice, raise your own zorbles whose numbers match a die or the sum of both, knock the opponent's raised ones back down, and win the round when none of yours is left down."
  "Play solo against the bot Ruvo, host a game on your computer, or join one over the network. Up to nine players share a game: two at the board, the others watching and chatting, with phrase buttons, smileys and chatter sounds. A tally keeps count of your games against the opponents you follow."
)

# The summary as a title: its first letter in upper case.
string(SUBSTRING "${ZORBLES_SUMMARY}" 0 1 first)
string(SUBSTRING "${ZORBLES_SUMMARY}" 1 -1 rest)
string(TOUPPER "${first}" first)
set(ZORBLES_SUMMARY_TITLE "${first}${rest}")

# The paragraphs for the metainfo (<p> elements) and the manual page (.PP between them); they
# hold no markup of either.
set(ZORBLES_DESCRIPTION_METAINFO "")
set(ZORBLES_DESCRIPTION_MANUAL "")
foreach(paragraph IN LISTS ZORBLES_DESCRIPTION_PARAGRAPHS)
  string(APPEND ZORBLES_DESCRIPTION_METAINFO "    <p>${paragraph}</p>\n")
  if(ZORBLES_DESCRIPTION_MANUAL)
    string(APPEND ZORBLES_DESCRIPTION_MANUAL "\n.PP\n")
  endif()
  string(APPEND ZORBLES_DESCRIPTION_MANUAL "${paragraph}")
endforeach()
string(STRIP "${ZORBLES_DESCRIPTION_METAINFO}" ZORBLES_DESCRIPTION_METAINFO)

# The paragraphs as a Debian package describes itself: lines of at most 79 characters, and a line
# of a full stop between paragraphs.
set(ZORBLES_DESCRIPTION_DEBIAN "")
foreach(paragraph IN LISTS ZORBLES_DESCRIPTION_PARAGRAPHS)
  if(ZORBLES_DESCRIPTION_DEBIAN)
    string(APPEND ZORBLES_DESCRIPTION_DEBIAN "\n.\n")
  endif()
  string(REPLACE " " ";" words "${paragraph}")
  set(line "")
  foreach(word IN LISTS words)
    string(LENGTH "${line} ${word}" length)
    if(line STREQUAL "")
      set(line "${word}")
    elseif(length GREATER 79)
      string(APPEND ZORBLES_DESCRIPTION_DEBIAN "${line}\n")
      set(line "${word}")
    else()
      string(APPEND line " ${word}")
    endif()
  endforeach()
  string(APPEND ZORBLES_DESCRIPTION_DEBIAN "${line}")
endforeach()
