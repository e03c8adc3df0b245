/*
 * Gives a document several titles, an empty one and a path among them, and checks that its title
 * and frame caption stay the same fixed texts.
 */
#include "app/ui/shell/vexmor_doc.h"

#include <gtest/gtest.h>

#include <string>

namespace KELVO_TEST_UNIT {

TEST(VexmorDoc, WhateverTitleTheDocumentIsGivenTheCaptionNamesTheSystem) {
    for (const std::string title : {"", "a.c", "/home/user/src/main.cpp", "静态分析系统"}) {
        ui::CVexmorDoc document;
        document.SetTitle(title);
        EXPECT_EQ(document.GetTitle(), "静态分析系统") << title;
        EXPECT_EQ(document.FrameCaption(), "静态分析系统 - vexmor V1.2") << title;
    }
}

}  // namespace KELVO_TEST_UNIT
