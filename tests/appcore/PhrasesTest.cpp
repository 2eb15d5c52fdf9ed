/*
 * Checks the English phrase table against a list that pairs each field with its exact text. The
 * list holds pointers to members, so one loop can read the same field from the English table and
 * from an empty record. Texts alone would not show a field listed twice or left out, so the test
 * also counts distinct fields and compares the size of the record.
 */
#include <gtest/gtest.h>

#include <set>

#include "lexiquill/settings/EnglishPhrases.hpp"

namespace appcoretest {
namespace {

using lexiquill::Phrases;
using platform::String;

// Every field in the table's order with its English text.
const std::vector<std::pair<String Phrases::*, const char16_t*>> kTable = {
    {&Phrases::search, u"Search"},
    {&Phrases::visitWeb, u"Visit our website"},
    {&Phrases::techSupport, u"Technical support"},
    {&Phrases::writer, u"Writer"},
    {&Phrases::translator, u"Translator"},
    {&Phrases::plagiarismChecker, u"Plagiarism Checker"},
    {&Phrases::writingTutorials, u"Writing Tutorials"},
    {&Phrases::templates, u"Templates"},
    {&Phrases::titleWriter, u"Writer"},
    {&Phrases::choose, u"Choose"},
    {&Phrases::correction, u"Correction"},
    {&Phrases::grammar, u"Grammar"},
    {&Phrases::spelling, u"Spelling"},
    {&Phrases::style, u"Style"},
    {&Phrases::enrichment, u"Enrichment"},
    {&Phrases::next, u"Next"},
    {&Phrases::prev, u"Prev"},
    {&Phrases::explanation, u"Explanation"},
    {&Phrases::howToUse, u"How To Use"},
    {&Phrases::thesaurus, u"Thesaurus"},
    {&Phrases::synonyms, u"Synonyms"},
    {&Phrases::definition, u"Definition"},
    {&Phrases::writingReview, u"Writing Review"},
    {&Phrases::poor, u"Poor"},
    {&Phrases::avarage, u"Avarage"},
    {&Phrases::good, u"Good"},
    {&Phrases::sentenceLength, u"Sentence Length"},
    {&Phrases::sentenceStructure, u"Sentence Structure"},
    {&Phrases::voice, u"Voice"},
    {&Phrases::redundancy, u"Redundancy"},
    {&Phrases::sentenceCount, u"Sentence Count"},
    {&Phrases::wordCount, u"Word Count"},
    {&Phrases::characters, u"Characters"},
    {&Phrases::errors, u"Errors"},
    {&Phrases::tips, u"Tips"},
    {&Phrases::corrections, u"Corrections"},
    {&Phrases::example, u"Example"},
    {&Phrases::noun, u"Nouns"},
    {&Phrases::prepositions, u"Prepositions"},
    {&Phrases::verb, u"Verbs"},
    {&Phrases::samples, u"Samples"},
    {&Phrases::tutorials, u"Tutorials"},
    {&Phrases::capitalization, u"Capitalization"},
    {&Phrases::correlative_constructions, u"Correlative Constructions"},
    {&Phrases::mechanical_errors, u"Mechanical Errors"},
    {&Phrases::punctuation, u"Punctuation"},
    {&Phrases::sentence_structure, u"Sentence Structure"},
    {&Phrases::set_phrases, u"Set Phrases"},
    {&Phrases::from, u"From"},
    {&Phrases::to, u"To"},
    {&Phrases::loading, u"Loading"},
    {&Phrases::noError, u"No errors found"},
    {&Phrases::copiedToClipboard, u"Text copied\nto clipboard."},
    {&Phrases::errorActive, u"Please fill out all fields\nbefore clicking next."},
    {&Phrases::somethingWentWrong, u"Service Temporarily Unavailable"},
};

TEST(PhrasesTest, FiftyFiveEnglishTextsExactly) {
    ASSERT_EQ(kTable.size(), 55u);
    const lexiquill::EnglishPhrases english;
    const Phrases empty;
    // Holds the addresses of the fields visited. Comparing texts would not do, since some fields
    // share one: writer and titleWriter are both "Writer".
    std::set<const String*> fields;
    for (const auto& [field, text] : kTable) {
        EXPECT_EQ(english.*field, String(text));
        // The base record starts out blank; the texts come from EnglishPhrases.
        EXPECT_TRUE((empty.*field).empty());
        fields.insert(&(english.*field));
    }
    // 55 distinct fields, and the table covers the whole record.
    EXPECT_EQ(fields.size(), 55u);
    // Takes the base class off the record's size and expects exactly 55 strings in the rest. A
    // field added to Phrases makes the record larger and fails here until it has a row in the
    // table and the three counts of 55 are raised.
    EXPECT_EQ(sizeof(Phrases) - sizeof(platform::HasClassInfo), 55 * sizeof(String));
}

}  // namespace
}  // namespace appcoretest
