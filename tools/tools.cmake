# Build-time tools: the texture generator and what it writes.
