// Page analysis items ("wp.<language>_...  -  <title>") open their encyclopedia article.
#include <gtest/gtest.h>

#include "files/wikipedia_address.h"

namespace quib {
namespace {

TEST(WikipediaAddress, items_name_their_article_and_category_pages) {
    struct Case {
        const char* text;
        const char* address;
    };
    const Case cases[] = {
        {"wp.en_x  -  Ada Lovelace", "http://en.wikipedia.org/wiki/Ada_Lovelace"},
        {"wp.de_x  -  Bach // a note", "http://de.wikipedia.org/wiki/Bach"},
        {"wp.de_cat::  -  Musik", "http://de.wikipedia.org/wiki/Kategorie:Musik"},
        {"wp.es_cat::  -  M\xFAsica", "http://es.wikipedia.org/wiki/Categor%EDa:M%FAsica"},
        {"wp.fr_cat::  -  Chats", "http://fr.wikipedia.org/wiki/Cat%E9gorie:Chats"},
        {"wp.e1_x  -  Title", ""},  // the code becomes a host name: letters only
        {"wp.en_x - no dashes", ""},
        {"note  -  Title", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(wikipediaAddress(c.text), c.address) << c.text;
}

}  // namespace
}  // namespace quib
