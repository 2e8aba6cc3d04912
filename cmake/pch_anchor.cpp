// The one source of a target that exists to compile precompiled headers for others to reuse.
