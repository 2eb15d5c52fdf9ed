#pragma once
// XML: XmlDocument::parse(text).root(), then XmlElement queries.
#include "platform/core/XmlDocument.hpp"
#include "platform/core/XmlElement.hpp"
