#pragma once
// The item model: item types with their type chars and icons, links and their origins.
