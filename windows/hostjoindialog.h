// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Zorbles developers
#pragma once

#include <QDialog>
#include <QStringList>

#include <optional>

class QComboBox;
class QDialogButtonBox;
class QLabel;
class QLineEdit;
class QRadioButton;
struct JoinCommand;

// Asks for the player's name and whether to host a game or join one at an address, and gives the
// command line of a new instance of the game that does so. The name and the recent addresses
// come from the settings file and go back to it when the choice is made.
class HostJoinDialog : public QDialog {
    Q_OBJECT
public:
    // The command line carries `port` and `dataFolder`, this instance's own, when it has them.
    HostJoinDialog(QString settingsPath, std::optional<quint16> port,
                   std::optional<QString> dataFolder, QWidget* parent = nullptr);

    // The new instance's arguments (without the program) once OK was pressed; empty before.
    QStringList arguments() const { return m_arguments; }

    void accept() override;

signals:
    void launchRequested(const QStringList& arguments);

private:
    JoinCommand command() const;
    void updateState();

    QString m_settingsPath;
    std::optional<quint16> m_port;
    std::optional<QString> m_dataFolder;
    QLineEdit* m_name = nullptr;
    QRadioButton* m_host = nullptr;
    QRadioButton* m_join = nullptr;
    QComboBox* m_address = nullptr;
    QLabel* m_problem = nullptr;
    QDialogButtonBox* m_buttons = nullptr;
    QStringList m_arguments;
};
