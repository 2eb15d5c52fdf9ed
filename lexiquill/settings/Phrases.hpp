/*
 * Holds display texts as plain public members, with no key lookup and no fallback text. A language
 * assigns the members and a screen reads them by name, so a misspelt name fails to compile, while
 * a member that was not assigned reads as empty text. Nothing here tells readers about a later
 * change.
 */
#pragma once
// The table of every text the app's own screens and controls show: one field per text, empty
// until a language fills it (EnglishPhrases). Readers take a field when they build their label.
#include "platform/core/HasClassInfo.hpp"
#include "platform/core/String.hpp"

namespace lexiquill {

class Phrases : public platform::HasClassInfo {
public:
    PLATFORM_CLASS_INFO

    Phrases() = default;
    ~Phrases() override = default;

    platform::String search;
    platform::String visitWeb;
    platform::String techSupport;
    platform::String writer;
    platform::String translator;
    platform::String plagiarismChecker;
    platform::String writingTutorials;
    platform::String templates;
    platform::String titleWriter;
    platform::String choose;
    platform::String correction;
    platform::String grammar;
    platform::String spelling;
    platform::String style;
    platform::String enrichment;
    platform::String next;
    platform::String prev;
    platform::String explanation;
    platform::String howToUse;
    platform::String thesaurus;
    platform::String synonyms;
    platform::String definition;
    platform::String writingReview;
    platform::String poor;
    // The spelling is part of the interface: the code that fills the field and the code that reads
    // it must both use it as it stands.
    platform::String avarage;
    platform::String good;
    platform::String sentenceLength;
    platform::String sentenceStructure;
    platform::String voice;
    platform::String redundancy;
    platform::String sentenceCount;
    platform::String wordCount;
    platform::String characters;
    platform::String errors;
    platform::String tips;
    platform::String corrections;
    platform::String example;
    platform::String noun;
    platform::String prepositions;
    platform::String verb;
    platform::String samples;
    platform::String tutorials;
    platform::String capitalization;
    platform::String correlative_constructions;
    platform::String mechanical_errors;
    platform::String punctuation;
    // Separate from sentenceStructure above, although the names differ only in style. Filling one
    // leaves the other empty, so a language has to assign both.
    platform::String sentence_structure;
    platform::String set_phrases;
    platform::String from;
    platform::String to;
    platform::String loading;
    platform::String noError;
    platform::String copiedToClipboard;
    platform::String errorActive;
    platform::String somethingWentWrong;
};

}  // namespace lexiquill
