/*
 * Works on a chooser that is already visible, found among the top-level windows by its object
 * name. Without an entry it clicks Command2; otherwise it selects the one row whose text matches
 * exactly and clicks Command1. A failed assertion ends only this helper, so the calling test goes
 * on.
 */
#pragma once
// Answers the class chooser as a teacher does: the entry chosen and OK, or Cancel when none.
#include <QApplication>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <optional>

inline void answerClassChooser(const std::optional<QString>& entry)
{
    QWidget* chooser = nullptr;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->objectName() == QStringLiteral("ChooseClassForm") && window->isVisible())
            chooser = window;
    }
    ASSERT_NE(chooser, nullptr) << "no class chooser";
    if (!entry) {
        QTest::mouseClick(chooser->findChild<QPushButton*>(QStringLiteral("Command2")), Qt::LeftButton);
        return;
    }
    auto* list = chooser->findChild<QListWidget*>(QStringLiteral("List1"));
    const QList<QListWidgetItem*> found = list->findItems(*entry, Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1) << entry->toStdString() << " is not offered";
    list->setCurrentItem(found.first());
    QTest::mouseClick(chooser->findChild<QPushButton*>(QStringLiteral("Command1")), Qt::LeftButton);
}
