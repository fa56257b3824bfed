// The source that the tests' precompiled header is made for; it holds nothing of its own.
