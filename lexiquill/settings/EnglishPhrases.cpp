/*
 * Fills the phrase table with the English texts. Globals::init() installs one instance as the
 * current phrases, and code reads the texts through the Phrases fields, so another language would
 * be another class that fills the same fields.
 */
#include "lexiquill/settings/EnglishPhrases.hpp"

namespace lexiquill {

PLATFORM_DEFINE_CLASS_INFO(EnglishPhrases, u"lexiquill.settings::EnglishPhrases", &Phrases::staticClassInfo())

EnglishPhrases::EnglishPhrases() {
    search = u"Search";
    visitWeb = u"Visit our website";
    techSupport = u"Technical support";
    writer = u"Writer";
    translator = u"Translator";
    plagiarismChecker = u"Plagiarism Checker";
    writingTutorials = u"Writing Tutorials";
    templates = u"Templates";
    // Same text as writer above, but a separate field, so a change to one leaves the other.
    titleWriter = u"Writer";
    choose = u"Choose";
    correction = u"Correction";
    // Globals::getStatusParams() picks this and the next two by member pointer as the titles of
    // the correction types.
    grammar = u"Grammar";
    spelling = u"Spelling";
    style = u"Style";
    enrichment = u"Enrichment";
    next = u"Next";
    prev = u"Prev";
    explanation = u"Explanation";
    howToUse = u"How To Use";
    thesaurus = u"Thesaurus";
    synonyms = u"Synonyms";
    definition = u"Definition";
    writingReview = u"Writing Review";
    poor = u"Poor";
    avarage = u"Avarage";
    good = u"Good";
    sentenceLength = u"Sentence Length";
    sentenceStructure = u"Sentence Structure";
    voice = u"Voice";
    redundancy = u"Redundancy";
    sentenceCount = u"Sentence Count";
    wordCount = u"Word Count";
    characters = u"Characters";
    errors = u"Errors";
    tips = u"Tips";
    corrections = u"Corrections";
    example = u"Example";
    noun = u"Nouns";
    prepositions = u"Prepositions";
    verb = u"Verbs";
    samples = u"Samples";
    tutorials = u"Tutorials";
    capitalization = u"Capitalization";
    correlative_constructions = u"Correlative Constructions";
    mechanical_errors = u"Mechanical Errors";
    punctuation = u"Punctuation";
    // Repeats the text of sentenceStructure under a field of its own; change both if the wording
    // must stay the same.
    sentence_structure = u"Sentence Structure";
    set_phrases = u"Set Phrases";
    from = u"From";
    to = u"To";
    loading = u"Loading";
    noError = u"No errors found";
    // The line break is part of the text.
    copiedToClipboard = u"Text copied\nto clipboard.";
    errorActive = u"Please fill out all fields\nbefore clicking next.";
    somethingWentWrong = u"Service Temporarily Unavailable";
}

}  // namespace lexiquill
