// The settings reader that settings_unknown_lines.pas, a programmer's unit,
// reaches from inside its designed form.
unit appconfig;

{$mode objfpc}{$H+}

interface

type
  TAppConfig = class
  public
    function HasKey(const ASection, AKey: string): Boolean;
    function ReadString(const ASection, AKey, ADefault: string): string;
    function ReadInteger(const ASection, AKey: string; ADefault: LongInt): LongInt;
  end;

function Config: TAppConfig;

implementation

var
  GConfig: TAppConfig;

function TAppConfig.HasKey(const ASection, AKey: string): Boolean;
begin
  Result := False;
end;

function TAppConfig.ReadString(const ASection, AKey, ADefault: string): string;
begin
  Result := ADefault;
end;

function TAppConfig.ReadInteger(const ASection, AKey: string; ADefault: LongInt): LongInt;
begin
  Result := ADefault;
end;

function Config: TAppConfig;
begin
  if GConfig = nil then GConfig := TAppConfig.Create;
  Result := GConfig;
end;

end.
