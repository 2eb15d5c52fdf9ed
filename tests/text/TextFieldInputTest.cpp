/*
 * Drives text fields the way a user does, with taps, drags, keys and typed text sent through the
 * stage input, and checks text, selection, scrolling and events. Typing needs a focused field of
 * type "input", so most tests build one with inputField() and focus it before sending anything.
 * The last test makes a series of edits and compares the field after each with a fresh one that
 * was given the result in one go.
 */
#include <gtest/gtest.h>

#include <functional>

#include "platform/events/TextEvent.hpp"
#include "platform/system/Browser.hpp"
#include "platform/system/Clipboard.hpp"
#include "platform/events/Keyboard.hpp"
#include "tests/text/TextFieldFixture.hpp"

namespace texttest {
namespace {

class TextFieldInput : public TextFieldFixture {
protected:
    // Builds an editable field on the stage, 300 by 40, single-line until a test asks for more.
    TextFieldPtr inputField(const char* name, double x = 10, double y = 10) {
        auto f = field(name, x, y);
        f->setType(u"input");
        f->setWidth(300);
        f->setHeight(40);
        return f;
    }
    // Presses and releases one key with the given modifiers. Letters to be typed go through
    // input->textInput instead.
    void key(uint32_t code, bool shift = false, bool ctrl = false) {
        Modifiers m;
        m.shift = shift;
        m.ctrl = ctrl;
        input->keyDown(code, 0, m);
        input->keyUp(code, 0, m);
    }
};

TEST_F(TextFieldInput, ClickingALinkRaisesItsEventId) {
    auto f = field("card", 20, 20);
    f->setAutoSize(u"left");
    // The text reads "Fix thier and site U": "thier" starts at 4, "site" at 14, and "U" is at 19.
    // The "event:" prefix matches in either case, and what follows it becomes the event's text.
    f->setHtmlText(u"Fix <a href=\"event:Event_3\"><font color=\"#7af00\">thier</font></a> and "
                   u"<a href=\"http://example.com/\">site</a> <a href=\"EVENT:Upper\">U</a>");
    // Listening on the stage shows that link events bubble up while their target is still the
    // field.
    listen(*stage, {u"link"});
    tapChar(*f, 5);  // inside "thier"
    EXPECT_EQ(log(), "card:link:Event_3");
    tapChar(*f, 0);  // not a link
    tapChar(*f, 19);  // "U"
    EXPECT_EQ(log(), "card:link:Event_3 card:link:Upper");

    // Other targets open in the browser only when the field allows it.
    std::vector<String> opened;
    // Stands in for the browser by recording the address. It refers to the local list, so it must
    // not be called after this test ends.
    Browser::setOpener([&](const String& url) { opened.push_back(url); });
    tapChar(*f, 16);  // "site"
    EXPECT_TRUE(opened.empty());
    f->setOpensExternalLinks(true);
    tapChar(*f, 16);
    // Stops the test if nothing was opened, since the next line reads the first entry.
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], u"http://example.com/");

    // Inert links (text from a remote service) do nothing at all.
    f->setLinksEnabled(false);
    tapChar(*f, 5);
    tapChar(*f, 16);
    EXPECT_EQ(log(), "card:link:Event_3 card:link:Upper");
    EXPECT_EQ(opened.size(), 1u);
}

TEST_F(TextFieldInput, TypingChangesTheTextAndRaisesEvents) {
    auto f = inputField("in");
    f->setText(u"abc");
    listen(*f, {u"textInput", u"change"});
    input->textInput(u"x");  // no focus yet: nothing
    EXPECT_EQ(f->text(), u"abc");

    stage->setFocus(f);
    // The letter lands after "abc", so the caret stood at the end once the field had focus.
    // textInput is raised before the text changes, and change after it.
    input->textInput(u"d");
    EXPECT_EQ(f->text(), u"abcd");
    EXPECT_EQ(f->caretIndex(), 4);
    EXPECT_EQ(log(), "in:textInput:d in:change");

    // A listener can refuse typed text.
    f->addEventListener(TextEvent::TEXT_INPUT, [](Event& e) { e.preventDefault(); });
    // The refused letter still logs its textInput event, as the recording listener runs too, but
    // no change event follows because the text stays as it was.
    input->textInput(u"e");
    EXPECT_EQ(f->text(), u"abcd");
    EXPECT_EQ(log(), "in:textInput:d in:change in:textInput:e");
}

TEST_F(TextFieldInput, DynamicFieldsTakeNoTyping) {
    auto f = field("dyn");
    f->setText(u"fixed");
    // The field has focus, so it is the field's type, and not missing focus, that keeps the keys
    // from changing the text.
    stage->setFocus(f);
    input->textInput(u"x");
    input->keyDown(Keyboard::BACKSPACE);
    EXPECT_EQ(f->text(), u"fixed");
}

TEST_F(TextFieldInput, MaxCharsAndRestrictApplyToTypedAndPastedText) {
    // A maxChars of 0 means no limit. A missing restrict allows every character, while an empty
    // one allows none. The limit counts UTF-16 units: "ab" with a limit of 4 has room for one
    // emoji of two units, and with a limit of 3 for none, as a pair is not split. With "A-Z" a
    // typed "b" becomes "B", and in "a\-" the backslash makes the hyphen literal.
    struct Case {
        const char* name;
        int maxChars;
        std::optional<String> restrict;
        const char16_t* start;
        const char16_t* typed;
        const char16_t* result;
    } cases[] = {
        {"limit", 5, std::nullopt, u"abc", u"defgh", u"abcde"},
        {"full", 3, std::nullopt, u"abc", u"d", u"abc"},
        {"no limit", 0, std::nullopt, u"", u"long text typed", u"long text typed"},
        {"emoji counts two", 4, std::nullopt, u"ab", u"\U0001F600\U0001F600", u"ab\U0001F600"},
        {"never half a pair", 3, std::nullopt, u"ab", u"\U0001F600", u"ab"},
        {"accents", 4, std::nullopt, u"", u"\u00e9t\u00e9s", u"\u00e9t\u00e9s"},
        {"digits", 0, String(u"0-9"), u"", u"a1b2c3", u"123"},
        {"excluded", 0, String(u"^aeiou"), u"", u"restrict", u"rstrct"},
        {"case", 0, String(u"A-Z"), u"", u"abC", u"ABC"},
        {"escaped", 0, String(u"a\\-"), u"", u"a-b-", u"a--"},
        {"nothing", 0, String(u""), u"x", u"abc", u"x"},
        {"cjk", 2, std::nullopt, u"", u"\u4e2d\u6587\u5b57", u"\u4e2d\u6587"},
    };
    for (const Case& c : cases) {
        auto f = inputField(c.name);
        f->setMaxChars(c.maxChars);
        f->setRestrict(c.restrict);
        f->setText(c.start);  // code is not limited
        stage->setFocus(f);
        input->textInput(c.typed);
        EXPECT_EQ(f->text(), c.result) << c.name;
        // Takes the field away before the next one is put in the same place.
        stage->removeChild(f);
    }

    // Pasting goes through the same filters, and replaces the selection.
    auto f = inputField("paste");
    // The field is full at six characters. Replacing the selected "bc" frees two places, so just
    // "XY" of "XYZ" goes in, though the event carries the whole pasted text.
    f->setMaxChars(6);
    f->setText(u"abcdef");
    stage->setFocus(f);
    Clipboard::generalClipboard().setText(u"XYZ");
    f->setSelection(1, 3);
    listen(*f, {u"textInput", u"change"});
    key(Keyboard::V, false, true);
    EXPECT_EQ(f->text(), u"aXYdef");
    EXPECT_EQ(log(), "paste:textInput:XYZ paste:change");
}

TEST_F(TextFieldInput, EditingKeys) {
    auto f = inputField("ed");
    f->setText(u"a\U0001F600b");
    stage->setFocus(f);
    // "a" is at 0, the emoji takes 1 and 2, and "b" is at 3, so the end is 4.
    EXPECT_EQ(f->caretIndex(), 4);
    key(Keyboard::LEFT);
    EXPECT_EQ(f->caretIndex(), 3);
    key(Keyboard::LEFT);  // over the emoji, both units
    EXPECT_EQ(f->caretIndex(), 1);
    key(Keyboard::DELETE);  // deletes the whole emoji
    EXPECT_EQ(f->text(), u"ab");
    key(Keyboard::END);
    key(Keyboard::BACKSPACE);
    EXPECT_EQ(f->text(), u"a");
    key(Keyboard::HOME);
    EXPECT_EQ(f->caretIndex(), 0);

    // Shift extends; typing replaces the selection.
    f->setText(u"hello world");
    key(Keyboard::HOME);
    // The selection's fixed end stays at 0 while the caret moves on to 5, which selects "hello".
    for (int i = 0; i < 5; ++i) key(Keyboard::RIGHT, true);
    EXPECT_EQ(f->selectionBeginIndex(), 0);
    EXPECT_EQ(f->selectionEndIndex(), 5);
    input->textInput(u"HI");
    EXPECT_EQ(f->text(), u"HI world");
    key(Keyboard::A, false, true);
    EXPECT_EQ(f->selectionEndIndex() - f->selectionBeginIndex(), 8);
    key(Keyboard::C, false, true);
    EXPECT_EQ(Clipboard::generalClipboard().getText(), u"HI world");
    // Cuts the selection that Ctrl+A made; the copy in between left it in place.
    key(Keyboard::X, false, true);
    EXPECT_EQ(f->text(), u"");

    // Enter breaks lines only in a multiline field.
    f->setText(u"ab");
    key(Keyboard::ENTER);
    EXPECT_EQ(f->text(), u"ab");
    f->setMultiline(true);
    key(Keyboard::ENTER);
    input->textInput(u"cd");
    EXPECT_EQ(f->text(), u"ab\rcd");
    EXPECT_EQ(f->numLines(), 2);
    // The caret is on the second line after "cd" and has to leave it, so that Ctrl+End below
    // really moves to the end of the text, at 5.
    key(Keyboard::UP);
    EXPECT_EQ(f->getLineIndexOfChar(f->caretIndex()), 0);
    key(Keyboard::END, false, true);
    EXPECT_EQ(f->caretIndex(), 5);

    // A password field shows stars, keeps the text and never copies it.
    f->setDisplayAsPassword(true);
    // A known clipboard text makes a copy visible: if Ctrl+C took the password, "before" would be
    // gone.
    Clipboard::generalClipboard().setText(u"before");
    key(Keyboard::A, false, true);
    key(Keyboard::C, false, true);
    EXPECT_EQ(Clipboard::generalClipboard().getText(), u"before");
    EXPECT_EQ(f->text(), u"ab\rcd");
}

TEST_F(TextFieldInput, TypingKeepsTheCaretInView) {
    auto f = inputField("in");
    f->setMultiline(true);
    f->setHeight(60);
    f->setText(u"");
    stage->setFocus(f);
    listen(*f, {u"scroll"});
    // Each round types a word and breaks the line, so eight rounds leave nine lines, the last one
    // empty with the caret on it. They do not fit in a height of 60, so the field has to scroll.
    for (int i = 0; i < 8; ++i) {
        input->textInput(u"line");
        input->keyDown(Keyboard::ENTER);
    }
    EXPECT_EQ(f->numLines(), 9);
    EXPECT_EQ(f->bottomScrollV(), 9);
    EXPECT_EQ(f->scrollV(), f->maxScrollV());
    EXPECT_NE(log().find("in:scroll"), std::string::npos);
}

TEST_F(TextFieldInput, FocusMovesBetweenFields) {
    auto a = inputField("a", 10, 10);
    auto b = inputField("b", 10, 100);
    a->setText(u"first");
    b->setText(u"second");
    b->setNeedsSoftKeyboard(true);
    listen(*a, {u"focusIn", u"focusOut"});
    listen(*b, {u"focusIn", u"focusOut", u"softKeyboardActivate"});
    tapChar(*a, 2);
    EXPECT_EQ(stage->focus(), a);
    EXPECT_TRUE(a->hasFocus());
    EXPECT_EQ(a->caretIndex(), 2);  // the press put the caret
    // Tapping the first character puts the caret before it, which is why the ">" typed below goes
    // in front of "second".
    tapChar(*b, 0);
    EXPECT_EQ(stage->focus(), b);
    // The old field loses focus before the new one gains it, and the keyboard request comes last,
    // for the one field that needs it.
    EXPECT_EQ(log(), "a:focusIn a:focusOut b:focusIn b:softKeyboardActivate");
    EXPECT_FALSE(stage->softKeyboardRect().isEmpty());
    input->textInput(u">");
    EXPECT_EQ(b->text(), u">second");
    EXPECT_EQ(a->text(), u"first");
}

TEST_F(TextFieldInput, PointerDragSelects) {
    auto f = field("sel", 10, 10);
    f->setWidth(300);
    f->setText(u"drag across this");
    auto first = f->getCharBoundaries(0);
    auto last = f->getCharBoundaries(10);
    ASSERT_TRUE(first && last);
    // Boundaries are relative to the field, which stands at (10, 10), so 10 is added to get stage
    // positions. One more pixel lands in the leading part of the character, so the caret goes
    // before it and the selection ends at 10, not 11.
    input->pointerMove(10 + first->x + 1, 10 + first->y + 5);
    input->pointerDown(10 + first->x + 1, 10 + first->y + 5);
    input->pointerMove(10 + last->x + 1, 10 + last->y + 5);
    input->pointerUp(10 + last->x + 1, 10 + last->y + 5);
    EXPECT_EQ(f->selectionBeginIndex(), 0);
    EXPECT_EQ(f->selectionEndIndex(), 10);
    // After the release, moving does not change it.
    input->pointerMove(10 + 280, 15);
    EXPECT_EQ(f->selectionEndIndex(), 10);

    // Not selectable: presses leave the selection alone.
    f->setSelectable(false);
    // Code may still set the selection. Starting from an empty one at 0, a tap on character 10
    // would show if it moved anything.
    f->setSelection(0, 0);
    input->tap(10 + last->x + 1, 10 + last->y + 5);
    EXPECT_EQ(f->selectionEndIndex(), 0);
}

// Keys, paste and code change a long marked-up text one place at a time; after each change the
// field's lines, metrics, scrolling, selection and text are those of a field given the result
// whole, and its text is what the edits made of it.
TEST_F(TextFieldInput, EditsKeepTheLayoutOfTheWholeText) {
    auto f = inputField("long");
    f->setMultiline(true);
    f->setWordWrap(true);
    f->setHeight(120);
    String html;
    for (int p = 0; p < 12; ++p) {
        // Paragraphs grow from 6 to 39 pieces and every fifth is a coloured link, so they wrap at
        // different places and lines mix formats.
        for (int w = 0; w < 6 + p * 3; ++w)
            html += w % 5 == 2 ? u"<a href=\"event:E\"><font color=\"#AF2900\">marked</font></a> " : u"plain words ";
        if (p < 11) html += u"<br>";
    }
    f->setHtmlText(html);
    stage->setFocus(f);
    // The model starts from the parsed text, and each step then edits it by hand, never copying it
    // back from the field.
    String expected = f->text();
    const long middle = f->length() / 2;
    f->setSelection(middle, middle);
    Clipboard::generalClipboard().setText(u"pasted\nlines ");
    TextFormat bold;
    bold.bold = true;
    // Each step changes the field and the expected text alike.
    struct Step {
        // Steps run in order, each on the result of the last: "x" goes in at middle, so the break
        // and the Backspace that removes it act at middle + 1. Reordering them would make these
        // positions wrong.
        const char* what;
        std::function<void()> edit;
    } steps[] = {
        {"a letter", [&] { input->textInput(u"x"); expected.insert(size_t(middle), u"x"); }},
        {"Enter", [&] { key(Keyboard::ENTER); expected.insert(size_t(middle) + 1, u"\r"); }},
        {"Backspace over the break", [&] { key(Keyboard::BACKSPACE); expected.erase(size_t(middle) + 1, 1); }},
        {"Delete at a paragraph's end",
         [&] {
             // A paragraph's length includes its break, so this is the index of the break itself.
             // Delete there joins the paragraph with the next one.
             const long end = f->getFirstCharInParagraph(middle) + f->getParagraphLength(middle) - 1;
             f->setSelection(end, end);
             key(Keyboard::DELETE);
             expected.erase(size_t(end), 1);
         }},
        {"Ctrl+V of two lines",
         [&] {
             // Read before the paste, which moves the caret past the inserted text. The "\n" on
             // the clipboard arrives as "\r".
             const long at = f->caretIndex();
             key(Keyboard::V, false, true);
             expected.insert(size_t(at), u"pasted\rlines ");
         }},
        {"a selection across paragraphs typed over",
         [&] {
             const long a = f->getFirstCharInParagraph(20) + 3;
             // Adding the whole length to a, which is three characters in, already passes the end
             // of its paragraph, so b falls in a later one and the selection spans at least one
             // break.
             const long b = f->getFirstCharInParagraph(a + f->getParagraphLength(a) + 40) + 5;
             f->setSelection(a, b);
             input->textInput(u"Y");
             expected.replace(size_t(a), size_t(b - a), u"Y");
         }},
        {"replaceText by code",
         [&] {
             f->replaceText(5, 9, u"[code]");
             // The field takes an end index and the string a length: 5 to 9 is four characters.
             expected.replace(5, 4, u"[code]");
         }},
        {"setTextFormat by code", [&] { f->setTextFormat(bold, 40, 70); }},
        {"appendText", [&] {
             f->appendText(u"\rthe end");
             expected += u"\rthe end";
         }},
        {"Backspace at the very end", [&] {
             f->setSelection(f->length(), f->length());
             key(Keyboard::BACKSPACE);
             expected.pop_back();
         }},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.edit();
        EXPECT_EQ(f->text(), expected);
        // The reference field is off the stage and gets the same size, wrapping and HTML, so its
        // layout is worked out from the whole text and not from edits.
        auto whole = field("whole", 10, 10, false);
        whole->setWidth(f->width());
        whole->setHeight(f->height());
        whole->setMultiline(true);
        whole->setWordWrap(true);
        whole->setHtmlText(f->htmlText());
        EXPECT_EQ(whole->htmlText(), f->htmlText());
        EXPECT_EQ(whole->text(), expected);
        // Must hold before the loop, which asks both fields for the same line numbers.
        ASSERT_EQ(f->numLines(), whole->numLines());
        for (long i = 0; i < f->numLines(); ++i) {
            ASSERT_EQ(f->getLineOffset(i), whole->getLineOffset(i)) << "line " << i;
            ASSERT_EQ(f->getLineLength(i), whole->getLineLength(i)) << "line " << i;
        }
        EXPECT_DOUBLE_EQ(f->textWidth(), whole->textWidth());
        EXPECT_DOUBLE_EQ(f->textHeight(), whole->textHeight());
        EXPECT_EQ(f->maxScrollV(), whole->maxScrollV());
        // Gives both fields the same first visible line, without which their last visible lines
        // could not be compared.
        whole->setScrollV(f->scrollV());
        EXPECT_EQ(f->bottomScrollV(), whole->bottomScrollV());
        // The caret is where the edit left it, in view.
        const long caretLine = f->getLineIndexOfChar(std::min(f->caretIndex(), f->length() - 1));
        // Line indices start at 0 and scroll positions at 1, hence the added 1. The caret index
        // was capped at the last character because no character, and so no line, belongs to the
        // position after it.
        EXPECT_GE(caretLine + 1, f->scrollV());
        EXPECT_LE(caretLine + 1, f->bottomScrollV());
        for (long i = 0; i < f->length(); i += 17) {
            auto a = f->getCharBoundaries(i), b = whole->getCharBoundaries(i);
            // Some characters may have no box; then both fields must agree on that, and the
            // position checks are skipped.
            ASSERT_EQ(a.has_value(), b.has_value()) << i;
            if (!a) continue;
            EXPECT_DOUBLE_EQ(a->x, b->x) << i;
            EXPECT_DOUBLE_EQ(a->y, b->y) << i;
        }
    }
    // The caret and selection followed the edits: after the last Backspace it stands at the end.
    EXPECT_EQ(f->caretIndex(), f->length());
    // Begin equal to the caret at the end means that the selection is empty.
    EXPECT_EQ(f->selectionBeginIndex(), f->length());
}

}  // namespace
}  // namespace texttest
