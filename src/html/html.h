#pragma once
// HTML production and the text conversions it rests on.
