// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zorbles developers
#include "client/ui/optionscontroller.h"

#include "chat/ui/qtcolour.h"
#include "windows/gamestartwindow.h"

#include <QAction>
#include <QActionGroup>
#include <QColorDialog>
#include <QGuiApplication>
#include <QMenu>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <utility>

// Defaults set here only last until load() replaces the whole struct with what GameSettings::read
// returns. The path is kept twice: once to build m_file and once as text for the write-failure
// message.
OptionsController::OptionsController(QWidget& window, int shownTextSize, QString settingsPath,
                                     QObject* parent)
    : QObject(parent), m_window(window), m_file(settingsPath), m_path(std::move(settingsPath)) {
    // Until the stored settings are read, chatter sounds show as chat lines and the chat keeps its
    // built-in text size.
    m_settings.chatterSounds = false;
    m_settings.textSize = shownTextSize;
}

// Adds a checkable item bound to one bool field through a member pointer, such as
// &GameSettings::gameSounds. A toggle writes the field, tells listeners, then saves. Before load()
// the save writes nothing, so early toggles change only the settings in memory.
QAction* OptionsController::addCheck(QMenu& menu, const QString& text, bool GameSettings::*flag) {
    QAction* action = menu.addAction(text);
    action->setCheckable(true);
    action->setChecked(m_settings.*flag);
    connect(action, &QAction::toggled, this, [this, flag](bool on) {
        m_settings.*flag = on;
        emit settingsChanged();
        save();
    });
    return action;
}

// The group is parented to the menu, which setHostOptionsEnabled relies on to find the submenu
// again. Each item carries its value in data(). A click runs choose with that value, then notifies
// and saves as addCheck does. For example, "Fast" carries int(BotSpeed::Fast) and is named
// "Fast1".
QActionGroup* OptionsController::addChoices(QMenu& menu,
                                            const QList<std::pair<QString, int>>& choices,
                                            const std::function<void(int)>& choose) {
    auto* group = new QActionGroup(&menu);
    for (const auto& [text, value] : choices) {
        QAction* action = menu.addAction(text);
        // Classic1, New1, Slow1, Normal1, Fast1; the text sizes' items go without names.
        if (!text.front().isDigit()) {
            action->setObjectName(text + QLatin1Char('1'));
        }
        action->setCheckable(true);
        action->setData(value);
        group->addAction(action);
    }
    connect(group, &QActionGroup::triggered, this, [this, choose](QAction* action) {
        choose(action->data().toInt());
        emit settingsChanged();
        save();
    });
    return group;
}

// Builds the pointers that showChoices and setHostOptionsEnabled dereference, so it must run
// before either of them. load() checks m_playSounds to tell whether the menu exists yet. The
// closing showChoices ticks the items to match the settings held at that moment.
void OptionsController::addSettingsItems(QMenu& options) {
    m_playSounds = addCheck(options, QStringLiteral("Play Sounds"), &GameSettings::gameSounds);
    m_playSounds->setObjectName(QStringLiteral("PlaySounds1"));
    m_chatterSounds =
        addCheck(options, QStringLiteral("Play Chatter Sounds"), &GameSettings::chatterSounds);
    m_chatterSounds->setObjectName(QStringLiteral("PlayerPhraseSounds1"));
    m_showPlayable =
        addCheck(options, QStringLiteral("Show Playable Zorbles"), &GameSettings::showPlayable);
    m_showPlayable->setObjectName(QStringLiteral("ShowPlayable1"));
    const auto submenu = [&options](const QString& title, const QString& name) -> QMenu& {
        QMenu* menu = options.addMenu(title);
        menu->setObjectName(name);
        return *menu;
    };
    m_turnSounds =
        addChoices(submenu(QStringLiteral("Turn Sound"), QStringLiteral("TurnSound1")),
                   {{QStringLiteral("Classic"), 0}, {QStringLiteral("New"), 1}},
                   [this](int value) { m_settings.turnSound = GameSettings::TurnSound(value); });
    m_botSpeeds = addChoices(submenu(QStringLiteral("Bot Speed"), QStringLiteral("BotSpeed1")),
                             {{QStringLiteral("Slow"), int(BotSpeed::Slow)},
                              {QStringLiteral("Normal"), int(BotSpeed::Normal)},
                              {QStringLiteral("Fast"), int(BotSpeed::Fast)}},
                             [this](int value) { m_settings.botSpeed = BotSpeed(value); });
    m_botLevels = addChoices(submenu(QStringLiteral("Bot Level"), QStringLiteral("BotLevel1")),
                             {{QStringLiteral("Classic"), int(BotLevel::Classic)},
                              {QStringLiteral("Strong"), int(BotLevel::Strong)},
                              {QStringLiteral("Expert"), int(BotLevel::Expert)}},
                             [this](int value) { m_settings.botLevel = BotLevel(value); });
    options.setToolTipsVisible(true);
    options.addSeparator();
    options.addAction(QStringLiteral("Text Color"), this, &OptionsController::chooseTextColour);
    m_textSizes = addChoices(*options.addMenu(QStringLiteral("Text Size")),
                             {{QStringLiteral("8"), 8},
                              {QStringLiteral("10"), 10},
                              {QStringLiteral("12"), 12},
                              {QStringLiteral("14"), 14}},
                             [this](int size) { m_settings.textSize = size; });
    showChoices();
}

// Disabling the submenu's menu action greys out the whole submenu, whatever its items' state. The
// tip shows because addSettingsItems turns on tooltips for the options menu.
void OptionsController::setHostOptionsEnabled(bool enabled) {
    const QString tip =
        enabled ? QString()
                : QStringLiteral(
                      "The bot plays on the hosting computer, which sets its speed and level");
    for (const QActionGroup* group : {m_botSpeeds, m_botLevels}) {
        QAction* submenu = qobject_cast<QMenu*>(group->parent())->menuAction();
        submenu->setEnabled(enabled);
        submenu->setToolTip(tip);
    }
}

// The default place goes through applyPlacement, so it is bounded to the screen like a stored one.
void OptionsController::addPlacementItem(QMenu& options) {
    options.addAction(QStringLiteral("Reset Screen Location"), this,
                      [this] { applyPlacement(GameSettings::defaultPlacement); });
}

// The ticks follow the settings; a text size with no item of its own ticks none.
void OptionsController::showChoices() {
    // The blockers keep setChecked from emitting toggled, which would notify and save again for
    // every check. Group items need no blocking, since triggered comes only from the user's
    // activation.
    const QSignalBlocker playSounds(m_playSounds);
    const QSignalBlocker chatterSounds(m_chatterSounds);
    const QSignalBlocker showPlayable(m_showPlayable);
    m_playSounds->setChecked(m_settings.gameSounds);
    m_chatterSounds->setChecked(m_settings.chatterSounds);
    m_showPlayable->setChecked(m_settings.showPlayable);
    const auto tick = [](QActionGroup* group, int value) {
        for (QAction* action : group->actions()) {
            action->setChecked(action->data().toInt() == value);
        }
    };
    tick(m_turnSounds, int(m_settings.turnSound));
    tick(m_botSpeeds, int(m_settings.botSpeed));
    tick(m_botLevels, int(m_settings.botLevel));
    // A text size of 11 matches no item's data (8, 10, 12 or 14), so every text-size item is left
    // unticked.
    tick(m_textSizes, m_settings.textSize);
}

// The dialog is not modal and deletes itself on closing. colorSelected comes only when the player
// accepts a colour, so cancelling changes nothing.
void OptionsController::chooseTextColour() {
    auto* dialog = new QColorDialog(toQColor(m_settings.textColour, m_window.palette()), &m_window);
    dialog->setObjectName(QStringLiteral("textColourDialog"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &QColorDialog::colorSelected, this, [this](const QColor& colour) {
        m_settings.textColour = fromQColor(colour);
        emit settingsChanged();
        save();
    });
    dialog->open();
}

// From this point save() writes to the file. The stored place is remembered so that windowClosing
// can skip writing when the window has not moved. The start window and the menu ticks follow only
// if they already exist. settingsChanged lets the chat, board and sounds take the loaded values.
void OptionsController::load() {
    m_settings = GameSettings::read(m_file);
    m_loaded = true;
    m_remembered = m_settings.placement;
    applyPlacement(m_remembered);
    if (m_gameStart) {
        m_gameStart->setPlayToScore(m_settings.playToScore);
    }
    if (m_playSounds) {
        showChoices();
    }
    emit settingsChanged();
}

// The outer rectangle, frame included, which is the form applyPlacement expects back.
QRect OptionsController::placement() const {
    return m_window.frameGeometry();
}

// The place is kept as the window's outer rectangle, frame included, so the frame the desktop
// draws is taken off the size before the window is resized; the window's minimum size still
// holds. A place where no screen shows enough of the title bar to grab it (a stored place from
// another desktop, or a damaged file) moves onto the window's screen, as near as it fits.
void OptionsController::applyPlacement(const QRect& place) {
    QSize size = place.size();
    const QScreen* screen = m_window.screen();
    if (screen) {
        size = size.boundedTo(screen->availableGeometry().size());
    }
    const QSize frame = m_window.frameGeometry().size() - m_window.size();
    m_window.resize(size - frame);
    QPoint topLeft = place.topLeft();
    if (screen && !titleBarReachable(QRect(topLeft, m_window.frameGeometry().size()))) {
        const QRect work = screen->availableGeometry();
        const QSize outer = m_window.frameGeometry().size();
        // Example: a work area spanning x 0 to 1919 and an outer width of 800 bound x to the range
        // 0 to 1120, so a stored x of 3000 becomes 1120. std::max keeps the bounds ordered when
        // the window is wider than the work area, pinning it to the left edge.
        topLeft = QPoint(std::clamp(topLeft.x(), work.left(),
                                    std::max(work.left(), work.right() + 1 - outer.width())),
                         std::clamp(topLeft.y(), work.top(),
                                    std::max(work.top(), work.bottom() + 1 - outer.height())));
    }
    m_window.move(topLeft);
}

// Whether a screen shows a strip of the title bar wide and high enough to take with the mouse.
bool OptionsController::titleBarReachable(const QRect& outer) {
    // The strip tested is the top 24 pixels of the outer rectangle, taken as the title bar.
    constexpr int titleBarHeight = 24;
    constexpr QSize grip{64, 12};
    const QRect titleBar(outer.topLeft(), QSize(outer.width(), titleBarHeight));
    for (const QScreen* screen : QGuiApplication::screens()) {
        const QRect shown = titleBar & screen->availableGeometry();
        // One screen must show at least 64 pixels of width, or the whole width of a narrower
        // window, and at least 12 pixels of height. For example, an 800-pixel window with 30
        // pixels showing counts as out of reach.
        if (shown.width() >= std::min(grip.width(), outer.width()) &&
            shown.height() >= grip.height()) {
            return true;
        }
    }
    return false;
}

// Until load() has run, nothing is written, so the built-in defaults never overwrite the stored
// file. Each save also records the window's current outer rectangle.
bool OptionsController::save() {
    if (!m_loaded) {
        return true;
    }
    m_settings.placement = placement();
    if (!m_settings.write(m_file)) {
        emit writeFailed(QStringLiteral("Unable to write to %1").arg(m_path));
        return false;
    }
    return true;
}

// A window larger than the work area is made 15 pixels narrower or lower before its place is
// kept, so that the next start does not open it beyond the screen's edge.
void OptionsController::windowClosing() {
    // Example: an outer width of 1940 on a 1920-wide work area is stored as 1925; the 15 pixels
    // come off once, not until the window fits. The write goes straight to the file because save()
    // would store the unshrunk rectangle.
    if (!m_loaded || placement() == m_remembered) {
        return;
    }
    QRect place = placement();
    if (const QScreen* screen = m_window.screen()) {
        const QRect work = screen->availableGeometry();
        if (place.width() > work.width()) {
            place.setWidth(place.width() - 15);
        }
        if (place.height() > work.height()) {
            place.setHeight(place.height() - 15);
        }
    }
    m_remembered = place;
    m_settings.placement = place;
    if (!m_settings.write(m_file)) {
        emit writeFailed(QStringLiteral("Unable to write to %1").arg(m_path));
    }
}

// The score is saved from the start window's choice; no settingsChanged is emitted.
void OptionsController::playToScoreChosen(int playToScore) {
    m_settings.playToScore = playToScore;
    save();
}

// The texts are padded or cut to phraseCount: missing entries become empty strings and extra ones
// are dropped. Unlike save(), this writes whether or not load() has run. A false result lets the
// caller reopen the editor with the texts.
bool OptionsController::savePhrases(const QStringList& texts) {
    std::array<QString, phraseCount> phrases{};
    for (int n = 0; n < phraseCount; ++n) {
        phrases[n] = texts.value(n);
    }
    m_settings.phrases = phrases;
    if (!GameSettings::writePhrases(m_file, phrases)) {
        emit writeFailed(QStringLiteral("Unable to write to %1").arg(m_path));
        return false;
    }
    return true;
}
